/*
 * Checks which pixels a canvas paints for rectangles and ellipses, and which changes it reports.
 * Small shapes are compared with pictures written by hand. Larger ones are checked by properties:
 * corner order, clipping, extent, symmetry and extreme coordinates. The tests share the scene and
 * picture helpers: each paints on a fresh scene, then reads its surface back as text or pixel by
 * pixel.
 */
#include <algorithm>
#include <climits>
#include <functional>
#include <random>
#include <string>

#include "picture.h"

namespace drawing::testing {
namespace {

enum class Shape { Rectangle, Ellipse };

void Paint(TCanvas& canvas, Shape shape, int x1, int y1, int x2, int y2) {
    shape == Shape::Rectangle ? canvas.Rectangle(x1, y1, x2, y2) : canvas.Ellipse(x1, y1, x2, y2);
}

// One shape in one box, and its picture.
struct ShapeCase {
    // Becomes the test's name, so it must be unique within the suite and hold only letters, digits
    // and underscores.
    const char* Name;
    Shape What;
    int X1, Y1, X2, Y2;
    const char* Expected;
};

class ShapePicture : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapePicture, PaintsThePixelsTheRulesName) {
    const ShapeCase& c = GetParam();
    const std::string expected = Art(c.Expected);
    // The expected picture sets the surface size: the first newline's position is the width and
    // the number of newlines the height. Its rows must therefore be equally long.
    TScene scene(int(expected.find('\n')), int(std::count(expected.begin(), expected.end(), '\n')));
    Paint(scene.Canvas, c.What, c.X1, c.Y1, c.X2, c.Y2);
    EXPECT_TRUE(SamePicture(scene.Surface, expected));
}

// Right and bottom are exclusive: the first box, (1, 1) to (5, 4), covers columns 1 to 4 and rows
// 1 to 3. In boxes one or two pixels thick each pixel is on the border, so no brush shows.
INSTANTIATE_TEST_SUITE_P(Shapes, ShapePicture, ::testing::Values(
    ShapeCase{"RectangleBrushInsideOnePixelPenOnTheBorderRightAndBottomExclusive", Shape::Rectangle, 1, 1, 5, 4, R"(
        .......
        .####..
        .#oo#..
        .####..
        .......)"},
    ShapeCase{"EllipseInscribedInItsBoxWithAOnePixelOutline", Shape::Ellipse, 0, 0, 7, 5, R"(
        .#####.
        #ooooo#
        #ooooo#
        #ooooo#
        .#####.)"},
    ShapeCase{"EllipseCircleOfDiameterTen", Shape::Ellipse, 0, 0, 10, 10, R"(
        ...####...
        .##oooo##.
        .#oooooo#.
        #oooooooo#
        #oooooooo#
        #oooooooo#
        #oooooooo#
        .#oooooo#.
        .##oooo##.
        ...####...)"},
    ShapeCase{"RectangleOneByOne", Shape::Rectangle, 1, 1, 2, 2, "....\n.#..\n....\n....\n"},
    ShapeCase{"EllipseOneByOne", Shape::Ellipse, 1, 1, 2, 2, "....\n.#..\n....\n....\n"},
    ShapeCase{"RectangleTwoByTwo", Shape::Rectangle, 1, 1, 3, 3, "....\n.##.\n.##.\n....\n"},
    ShapeCase{"EllipseTwoByTwo", Shape::Ellipse, 1, 1, 3, 3, "....\n.##.\n.##.\n....\n"},
    ShapeCase{"RectangleOneRow", Shape::Rectangle, 0, 1, 4, 2, "....\n####\n....\n....\n"},
    ShapeCase{"EllipseOneRow", Shape::Ellipse, 0, 1, 4, 2, "....\n####\n....\n....\n"}),
    [](const ::testing::TestParamInfo<ShapeCase>& test) { return std::string(test.param.Name); });

// Operations that must leave the surface untouched and report no change.
struct NothingCase {
    const char* Name;
    std::function<void(TCanvas&)> Paint;
};

class PaintsNothing : public ::testing::TestWithParam<NothingCase> {};

TEST_P(PaintsNothing, LeavesTheSurfaceAndReportsNoChange) {
    TScene scene(30, 20);
    int reports = 0;
    scene.Canvas.SetOnChange([&](const TDirtyRows&) { ++reports; });
    GetParam().Paint(scene.Canvas);
    EXPECT_TRUE(SamePicture(scene.Surface, Uniform(30, 20, '.')));
    EXPECT_EQ(reports, 0);
}

NothingCase Box(const char* name, Shape shape, int width, int x1, int y1, int x2, int y2) {
    // The lambda runs long after this function has returned, so it captures its arguments by
    // value.
    return {name, [=](TCanvas& canvas) {
                canvas.Pen.Width = width;
                Paint(canvas, shape, x1, y1, x2, y2);
            }};
}

// An empty box paints nothing even with a wide pen. The far boxes stay clear of the 30 by 20
// surface with the pen's reach of 25 added: an edge at -100 gets to -75, one at 100 to 75. Their
// outer corners sit at the limits of int, where adding that reach would overflow in 32 bits.
INSTANTIATE_TEST_SUITE_P(Cases, PaintsNothing, ::testing::Values(
    Box("RectangleOfZeroWidth", Shape::Rectangle, 1, 2, 1, 2, 4),
    Box("EllipseOfZeroWidth", Shape::Ellipse, 1, 2, 1, 2, 4),
    Box("RectangleOfZeroHeight", Shape::Rectangle, 1, 0, 2, 4, 2),
    Box("EllipseOfZeroHeight", Shape::Ellipse, 1, 0, 2, 4, 2),
    Box("RectangleOfZeroWidthWithAWidePen", Shape::Rectangle, 9, 10, 3, 10, 15),
    Box("EllipseOfZeroWidthWithAWidePen", Shape::Ellipse, 9, 10, 3, 10, 15),
    Box("RectangleFarAboveAndLeft", Shape::Rectangle, 50, INT_MIN, INT_MIN, -100, -100),
    Box("EllipseFarAboveAndLeft", Shape::Ellipse, 50, INT_MIN, INT_MIN, -100, -100),
    Box("RectangleFarRight", Shape::Rectangle, 50, 100, 0, INT_MAX, 20),
    Box("EllipseFarRight", Shape::Ellipse, 50, 100, 0, INT_MAX, 20),
    NothingCase{"LineToThePenPosition", [](TCanvas& canvas) {
                    canvas.MoveTo(1, 1);
                    canvas.LineTo(1, 1);
                    // Repeated with a wide pen, because a round stroke of no length could
                    // otherwise leave a disc at the point.
                    canvas.Pen.Width = 20;
                    canvas.LineTo(1, 1);
                }}),
    [](const ::testing::TestParamInfo<NothingCase>& test) { return std::string(test.param.Name); });

// The same box from each of its four corner orders paints the same pixels.
TEST(Shapes, CornerOrderDoesNotMatter) {
    for (const Shape shape : {Shape::Rectangle, Shape::Ellipse}) {
        for (const int width : {1, 6}) {
            TScene reference(40, 30);
            reference.Canvas.Pen.Width = width;
            Paint(reference.Canvas, shape, 5, 4, 33, 21);
            const int corners[][4] = {{33, 21, 5, 4}, {5, 21, 33, 4}, {33, 4, 5, 21}};
            for (const auto& c : corners) {
                TScene scene(40, 30);
                scene.Canvas.Pen.Width = width;
                Paint(scene.Canvas, shape, c[0], c[1], c[2], c[3]);
                EXPECT_TRUE(SamePicture(scene.Surface, Picture(reference.Surface)));
            }
        }
    }
}

// Clipped at each edge: the part of a shape that lies on the surface is what the same
// shape paints on a larger surface, seen through a window.
TEST(Shapes, ClippingAtEachEdgeKeepsTheVisiblePart) {
    const int offset = 30;
    // The first four boxes each cross one edge of the small surface but fit wholly on the large
    // one. The last encloses the small surface, which then shows only the inside of the shape.
    const int boxes[][4] = {{-12, 5, 10, 15}, {12, -9, 25, 8}, {15, 4, 40, 17}, {3, 12, 18, 35}, {-50, -50, 80, 80}};
    for (const Shape shape : {Shape::Rectangle, Shape::Ellipse}) {
        for (const int width : {1, 5}) {
            for (const auto& b : boxes) {
                TScene small(25, 20), large(25 + 2 * offset, 20 + 2 * offset);
                small.Canvas.Pen.Width = large.Canvas.Pen.Width = width;
                Paint(small.Canvas, shape, b[0], b[1], b[2], b[3]);
                Paint(large.Canvas, shape, b[0] + offset, b[1] + offset, b[2] + offset, b[3] + offset);
                TBitmap window(25, 20);
                // Drawing at -30, -30 brings pixel (30, 30) of the large surface to (0, 0) of the
                // window, undoing the shift given to the box.
                TCanvas(window).Draw(-offset, -offset, large.Surface);
                EXPECT_EQ(Picture(small.Surface), Picture(window)) << b[0] << "," << b[1] << " width " << width;
            }
        }
    }
}

TEST(Rectangle, WidePenReachesHalfItsWidthBeyondTheBoxWithRoundCorners) {
    TScene scene(441, 392);
    scene.Canvas.Pen.Width = 50;
    TRect reported;
    scene.Canvas.SetOnChange([&](const TDirtyRows& changed) { reported = changed.Bounds(); });
    scene.Canvas.Rectangle(100, 100, 200, 180);
    EXPECT_EQ(reported, (TRect{75, 75, 225, 205}));

    const TPixel pen = PlainColorToPixel(kPenColor);
    // From 110 to 169 both coordinates run beside the straight sides, away from the rounded
    // corners.
    for (int i = 110; i < 170; ++i) {
        EXPECT_EQ(scene.Surface.Pixel(75, i), pen);   // left edge, 25 px out
        EXPECT_EQ(scene.Surface.Pixel(224, i), pen);  // right edge, 25 px out
        EXPECT_EQ(scene.Surface.Pixel(i, 75), pen);
        EXPECT_EQ(scene.Surface.Pixel(i, 204), pen);
        EXPECT_EQ(scene.Surface.Pixel(74, i), kUntouched);
        EXPECT_EQ(scene.Surface.Pixel(i, 205), kUntouched);
    }
    // The outer corners are arcs of radius 25 around the box corners.
    EXPECT_EQ(scene.Surface.Pixel(76, 76), kUntouched);
    // This pixel is 23 across and 23 down from the corner (200, 180), about 32 away and so beyond
    // the radius. The next, 17 and 17 from (100, 100), is about 24 away and so within it.
    EXPECT_EQ(scene.Surface.Pixel(223, 203), kUntouched);
    EXPECT_EQ(scene.Surface.Pixel(83, 83), pen);
    // The brush shows inside the inner edge only.
    EXPECT_EQ(scene.Surface.Pixel(150, 140), PlainColorToPixel(kBrushColor));
    // The pen also reaches 25 pixels inwards from the left edge at 100, so 124 is its last column.
    EXPECT_EQ(scene.Surface.Pixel(124, 140), pen);
    EXPECT_EQ(scene.Surface.Pixel(125, 140), PlainColorToPixel(kBrushColor));
}

// Bounds of the pixels added, with Right and Bottom inclusive, unlike a box's. The limits start
// inverted so that the first pixel sets all four; Left still at INT_MAX means that nothing was
// added.
struct Extent {
    int Left = INT_MAX, Top = INT_MAX, Right = INT_MIN, Bottom = INT_MIN;
    void Add(int x, int y) {
        Left = std::min(Left, x), Top = std::min(Top, y);
        Right = std::max(Right, x), Bottom = std::max(Bottom, y);
    }
};

Extent PaintedExtent(const TBitmap& bitmap) {
    Extent extent;
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            if (bitmap.Pixel(x, y) != kUntouched) extent.Add(x, y);
    return extent;
}

// Seeded random boxes: a one-pixel shape stays inside its box and touches all four sides
// (an ellipse whose box has an even side samples its pixel centres half a pixel off that
// axis, so only odd sides are sure to be reached); a wide pen stays within half its width of
// the box; fills and one-pixel outlines are mirror-symmetric.
TEST(Shapes, RandomBoxesKeepExtentAndSymmetry) {
    std::mt19937 random(20261216);
    // A pen of 40 reaches at most 20 beyond a box, so paint stays between 10 and 189 and the 200
    // by 200 surface doesn't clip it.
    std::uniform_int_distribution<int> coordinate(30, 170), widthOf(1, 40);
    for (int round = 0; round < 300; ++round) {
        // Shape alternates every round and width is drawn at random every third one, so six rounds
        // in a row cover both shapes with both choices of width.
        const Shape shape = round % 2 ? Shape::Rectangle : Shape::Ellipse;
        const int x1 = coordinate(random), y1 = coordinate(random), x2 = coordinate(random), y2 = coordinate(random);
        const int width = round % 3 ? 1 : widthOf(random);
        TScene scene(200, 200);
        scene.Canvas.Pen.Width = width;
        Paint(scene.Canvas, shape, x1, y1, x2, y2);
        const int left = std::min(x1, x2), right = std::max(x1, x2), top = std::min(y1, y2), bottom = std::max(y1, y2);
        const Extent extent = PaintedExtent(scene.Surface);
        if (left == right || top == bottom) {
            EXPECT_EQ(extent.Left, INT_MAX);
            continue;
        }
        // The pen is centred on the box's edges, half a pixel outside the border pixels' centres,
        // so an odd width reaches one pixel further up and left than down and right.
        const int reachBefore = width >= 2 ? (width + 1) / 2 : 0, reachAfter = width >= 2 ? width / 2 : 0;
        // With a width of 5 and a box from 50 to 60, the reaches are 3 and 2, so paint may span
        // columns 47 to 61.
        EXPECT_GE(extent.Left, left - reachBefore);
        EXPECT_GE(extent.Top, top - reachBefore);
        EXPECT_LE(extent.Right, right - 1 + reachAfter);
        EXPECT_LE(extent.Bottom, bottom - 1 + reachAfter);
        if (width == 1) {
            // An ellipse's left and right ends lie on its horizontal axis, so the height's parity
            // decides whether pixel centres meet them; for top and bottom it is the width's.
            if (shape == Shape::Rectangle || (bottom - top) % 2 == 1) {
                EXPECT_EQ(extent.Left, left);
                EXPECT_EQ(extent.Right, right - 1);
            }
            if (shape == Shape::Rectangle || (right - left) % 2 == 1) {
                EXPECT_EQ(extent.Top, top);
                EXPECT_EQ(extent.Bottom, bottom - 1);
            }
            for (int y = top; y < bottom; ++y)
                for (int x = left; x < right; ++x) {
                    // Because right is exclusive, the mirror of x is left + right - 1 - x: in a
                    // box from 50 to 60, column 50 pairs with 59. ASSERT ends the test at the
                    // first mismatch instead of reporting thousands.
                    ASSERT_EQ(scene.Surface.Pixel(x, y), scene.Surface.Pixel(left + right - 1 - x, y));
                    ASSERT_EQ(scene.Surface.Pixel(x, y), scene.Surface.Pixel(x, top + bottom - 1 - y));
                }
        }
    }
}

TEST(Shapes, ExtremeBoxesFillTheSurfaceWithTheBrush) {
    for (const Shape shape : {Shape::Rectangle, Shape::Ellipse}) {
        // The box is 4294967295 on a side, more than a 32-bit int holds. Even the widest pen
        // reaches only about 2^30 inwards from edges about 2^31 away, so the surface near the
        // origin stays inside the outline and shows brush alone.
        for (const int width : {1, 50, INT_MAX}) {
            TScene scene(30, 20);
            scene.Canvas.Pen.Width = width;
            Paint(scene.Canvas, shape, INT_MIN, INT_MIN, INT_MAX, INT_MAX);
            EXPECT_TRUE(SamePicture(scene.Surface, Uniform(30, 20, 'o'))) << "width " << width;
        }
    }
}

}  // namespace
}  // namespace drawing::testing
