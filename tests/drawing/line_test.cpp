#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "picture.h"

namespace drawing::testing {
namespace {

// A polyline from the first point through the others, in one pen width, and its picture.
struct LineCase {
    const char* Name;
    int PenWidth;
    std::vector<TPoint> Path;
    const char* Expected;
};

class LinePicture : public ::testing::TestWithParam<LineCase> {};

TEST_P(LinePicture, PaintsThePixelsTheRulesName) {
    const LineCase& c = GetParam();
    const std::string expected = Art(c.Expected);
    const int width = int(expected.find('\n')), height = int(std::count(expected.begin(), expected.end(), '\n'));
    TScene scene(width, height);
    scene.Canvas.Pen.Width = c.PenWidth;
    scene.Canvas.MoveTo(c.Path.front().X, c.Path.front().Y);
    for (std::size_t i = 1; i < c.Path.size(); ++i) scene.Canvas.LineTo(c.Path[i].X, c.Path[i].Y);
    EXPECT_TRUE(SamePicture(scene.Surface, expected));
    EXPECT_EQ(scene.Canvas.PenPos, c.Path.back());
}

INSTANTIATE_TEST_SUITE_P(Lines, LinePicture, ::testing::Values(
    LineCase{"ThinOmitsItsEndPoint", 1, {{1, 1}, {6, 1}}, R"(
        ........
        .#####..
        ........)"},
    LineCase{"ThinSlopeRoundsToTheNearestPixel", 1, {{0, 0}, {4, 2}}, R"(
        #....
        .##..
        ...#.)"},
    LineCase{"ThinSteepLineWalksRows", 1, {{2, 4}, {0, 0}}, R"(
        ...
        #..
        .#.
        .#.
        ..#)"},
    LineCase{"ThinPolylineIsConnectedThroughItsCorners", 1, {{0, 0}, {3, 0}, {3, 3}}, R"(
        ####.
        ...#.
        ...#.
        .....)"},
    LineCase{"NegativeWidthIsAOnePixelPen", -7, {{0, 0}, {4, 0}}, R"(
        ####.)"},
    LineCase{"WidthTwoCoversTwoRowsWithRoundEnds", 2, {{2, 2}, {6, 2}}, R"(
        .........
        ..#####..
        .######..
        .........
        .........)"},
    LineCase{"WidthSevenEndsInHalfDiscs", 7, {{4, 4}, {11, 4}}, R"(
        ................
        ...##########...
        ..############..
        .##############.
        .##############.
        .##############.
        ..############..
        ...##########...
        ................)"}),
    [](const ::testing::TestParamInfo<LineCase>& line) { return std::string(line.param.Name); });

// From one extreme corner of the coordinate range to the other: only the diagonal that
// crosses the surface is painted, and the walk does not visit four billion steps.
TEST(ThinLine, ExtremeCoordinatesPaintOnlyTheVisibleDiagonal) {
    TScene scene(40, 30);
    scene.Canvas.MoveTo(INT_MIN, INT_MIN);
    scene.Canvas.LineTo(INT_MAX, INT_MAX);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            EXPECT_EQ(scene.Surface.Pixel(x, y) == PlainColorToPixel(kPenColor), x == y) << x << "," << y;
}

// A straight stroke of width w is w pixels across, for lines along either axis.
TEST(WideLine, ThicknessEqualsTheWidth) {
    for (int width : {2, 3, 4, 15, 16, 49, 50}) {
        TScene scene(200, 200);
        scene.Canvas.Pen.Width = width;
        scene.Canvas.MoveTo(40, 100);
        scene.Canvas.LineTo(160, 100);
        scene.Canvas.MoveTo(100, 40);
        scene.Canvas.LineTo(100, 160);
        int rows = 0, columns = 0;
        for (int i = 0; i < 200; ++i) {
            rows += scene.Surface.Pixel(60, i) == PlainColorToPixel(kPenColor);
            columns += scene.Surface.Pixel(i, 60) == PlainColorToPixel(kPenColor);
        }
        EXPECT_EQ(rows, width) << "width " << width;
        EXPECT_EQ(columns, width) << "width " << width;
    }
}

// A polyline with a sharp turn gets a round join: the outer corner pixel that a mitre
// would fill stays untouched, the pixels on the arc around the corner are painted.
TEST(WideLine, JoinsAreRound) {
    TScene scene(100, 100);
    scene.Canvas.Pen.Width = 20;
    scene.Canvas.MoveTo(20, 50);
    scene.Canvas.LineTo(50, 50);
    scene.Canvas.LineTo(50, 80);
    const TPixel pen = PlainColorToPixel(kPenColor);
    EXPECT_NE(scene.Surface.Pixel(58, 42), pen);  // the mitre's corner, 11 px from the joint
    EXPECT_EQ(scene.Surface.Pixel(56, 44), pen);  // on the arc, 8.5 px from the joint
    EXPECT_EQ(scene.Surface.Pixel(50, 41), pen);
    EXPECT_EQ(scene.Surface.Pixel(59, 50), pen);
}

TEST(WideLine, HugeWidthAndCoordinatesCoverTheSurface) {
    for (const std::int32_t width : {INT_MAX, 1 << 20}) {
        TScene scene(30, 20);
        scene.Canvas.Pen.Width = width;
        scene.Canvas.MoveTo(INT_MIN, INT_MAX);
        scene.Canvas.LineTo(INT_MAX, INT_MIN);
        EXPECT_TRUE(SamePicture(scene.Surface, Uniform(30, 20, '#'))) << "width " << width;
    }
}

}  // namespace
}  // namespace drawing::testing
