#include <climits>

#include "picture.h"

namespace drawing::testing {
namespace {

TEST(ThinLine, OmitsItsEndPoint) {
    TScene scene(8, 3);
    scene.Canvas.MoveTo(1, 1);
    scene.Canvas.LineTo(6, 1);
    EXPECT_TRUE(SamePicture(scene.Surface, Art(R"(
        ........
        .#####..
        ........
    )")));
    EXPECT_EQ(scene.Canvas.PenPos, (TPoint{6, 1}));
}

TEST(ThinLine, SlopeRoundsToTheNearestPixel) {
    TScene scene(5, 3);
    scene.Canvas.MoveTo(0, 0);
    scene.Canvas.LineTo(4, 2);
    EXPECT_TRUE(SamePicture(scene.Surface, Art(R"(
        #....
        .##..
        ...#.
    )")));
}

TEST(ThinLine, SteepLineWalksRows) {
    TScene scene(3, 5);
    scene.Canvas.MoveTo(2, 4);
    scene.Canvas.LineTo(0, 0);
    EXPECT_TRUE(SamePicture(scene.Surface, Art(R"(
        ...
        #..
        .#.
        .#.
        ..#
    )")));
}

TEST(ThinLine, PolylineIsConnectedThroughItsCorners) {
    TScene scene(5, 4);
    scene.Canvas.MoveTo(0, 0);
    scene.Canvas.LineTo(3, 0);
    scene.Canvas.LineTo(3, 3);
    EXPECT_TRUE(SamePicture(scene.Surface, Art(R"(
        ####.
        ...#.
        ...#.
        .....
    )")));
}

TEST(ThinLine, LineToThePenPositionPaintsNothing) {
    TScene scene(3, 3);
    int reports = 0;
    scene.Canvas.SetOnChange([&](const TRect&) { ++reports; });
    scene.Canvas.MoveTo(1, 1);
    scene.Canvas.LineTo(1, 1);
    scene.Canvas.Pen.Width = 20;
    scene.Canvas.LineTo(1, 1);
    EXPECT_TRUE(SamePicture(scene.Surface, "...\n...\n...\n"));
    EXPECT_EQ(reports, 0);
}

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

TEST(WideLine, WidthTwoCoversTwoRowsWithRoundEnds) {
    TScene scene(9, 5);
    scene.Canvas.Pen.Width = 2;
    scene.Canvas.MoveTo(2, 2);
    scene.Canvas.LineTo(6, 2);
    EXPECT_TRUE(SamePicture(scene.Surface, Art(R"(
        .........
        ..#####..
        .######..
        .........
        .........
    )")));
}

TEST(WideLine, WidthSevenEndsInHalfDiscs) {
    TScene scene(16, 9);
    scene.Canvas.Pen.Width = 7;
    scene.Canvas.MoveTo(4, 4);
    scene.Canvas.LineTo(11, 4);
    EXPECT_TRUE(SamePicture(scene.Surface, Art(R"(
        ................
        ...##########...
        ..############..
        .##############.
        .##############.
        .##############.
        ..############..
        ...##########...
        ................
    )")));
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

TEST(WideLine, NegativeWidthIsAOnePixelPen) {
    TScene scene(5, 1);
    scene.Canvas.Pen.Width = -7;
    scene.Canvas.MoveTo(0, 0);
    scene.Canvas.LineTo(4, 0);
    EXPECT_TRUE(SamePicture(scene.Surface, "####.\n"));
}

}  // namespace
}  // namespace drawing::testing
