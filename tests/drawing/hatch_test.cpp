/*
 * Checks the hatched brush styles by the pixels they leave, in three ways that support one
 * another. Drawn pictures fix what one period of each style looks like. A fill of the whole
 * surface then serves as the model for shapes placed elsewhere, and a last test compares the
 * pattern with itself eight pixels on. Every style and box gets a fresh scene, so no paint carries
 * over between comparisons.
 */
#include "picture.h"

namespace drawing::testing {
namespace {

struct HatchCase {
    TFPBrushStyle Style;
    const char* Expected;
};

class Hatch : public ::testing::TestWithParam<HatchCase> {};

// A 9 × 9 fill shows one whole period and the first line of the next.
TEST_P(Hatch, PaintsOnlyItsLinesInTheBrushColour) {
    TScene scene(9, 9);
    scene.Canvas.Brush.Style = GetParam().Style;
    scene.Canvas.FillRect({0, 0, 9, 9});
    EXPECT_TRUE(SamePicture(scene.Surface, Art(GetParam().Expected)));
}

// In surface coordinates bsFDiagonal paints where x - y is a multiple of 8, and bsBDiagonal where
// x + y is: (7, 1) and (1, 7) both sum to 8. The two cross styles are the unions of their pairs of
// lines.
INSTANTIATE_TEST_SUITE_P(Styles, Hatch, ::testing::Values(
    HatchCase{bsHorizontal, R"(
        ooooooooo
        .........
        .........
        .........
        .........
        .........
        .........
        .........
        ooooooooo)"},
    HatchCase{bsVertical, R"(
        o.......o
        o.......o
        o.......o
        o.......o
        o.......o
        o.......o
        o.......o
        o.......o
        o.......o)"},
    HatchCase{bsFDiagonal, R"(
        o.......o
        .o.......
        ..o......
        ...o.....
        ....o....
        .....o...
        ......o..
        .......o.
        o.......o)"},
    HatchCase{bsBDiagonal, R"(
        o.......o
        .......o.
        ......o..
        .....o...
        ....o....
        ...o.....
        ..o......
        .o.......
        o.......o)"},
    HatchCase{bsCross, R"(
        ooooooooo
        o.......o
        o.......o
        o.......o
        o.......o
        o.......o
        o.......o
        o.......o
        ooooooooo)"},
    HatchCase{bsDiagCross, R"(
        o.......o
        .o.....o.
        ..o...o..
        ...o.o...
        ....o....
        ...o.o...
        ..o...o..
        .o.....o.
        o.......o)"},
    HatchCase{bsSolid, R"(
        ooooooooo
        ooooooooo
        ooooooooo
        ooooooooo
        ooooooooo
        ooooooooo
        ooooooooo
        ooooooooo
        ooooooooo)"},
    HatchCase{bsClear, R"(
        .........
        .........
        .........
        .........
        .........
        .........
        .........
        .........
        .........)"}));

// The grid belongs to the surface, not to the shape: a shape anywhere shows the pattern
// that a fill of the whole surface shows at the same pixels, and nothing else changes.
TEST(HatchGrid, IsAnchoredToTheSurfaceOrigin) {
    for (const TFPBrushStyle style : {bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross}) {
        TScene whole(64, 48);
        whole.Canvas.Brush.Style = style;
        whole.Canvas.FillRect({0, 0, 64, 48});
        // No left or top edge here is a multiple of 8, so a grid started at the box would show:
        // from Left 3 its vertical lines would fall on 3 and 11, not on 8 and 16.
        for (const TRect box : {TRect{3, 5, 40, 29}, TRect{13, 1, 61, 47}, TRect{-7, -3, 9, 11}}) {
            TScene part(64, 48);
            part.Canvas.Brush.Style = style;
            // An outline in the background colour leaves only the brush to see.
            part.Canvas.Pen.Width = 0;
            part.Canvas.Pen.Color = kUntouchedColor;
            part.Canvas.Ellipse(box.Left, box.Top, box.Right, box.Bottom);
            for (int y = 0; y < 48; ++y)
                for (int x = 0; x < 64; ++x) {
                    const TPixel pixel = part.Surface.Pixel(x, y);
                    // This check and the next let hatch pixels be absent, as they must be outside
                    // the ellipse; the block at the centre catches those missing inside it.
                    if (pixel != kUntouched) {
                        ASSERT_EQ(pixel, whole.Surface.Pixel(x, y)) << x << "," << y;
                    }
                    if (whole.Surface.Pixel(x, y) == kUntouched) {
                        ASSERT_EQ(pixel, kUntouched);
                    }
                }
            // Inside the box, well away from the curve, the pattern is complete.
            const int cx = (box.Left + box.Right) / 2, cy = (box.Top + box.Bottom) / 2;
            // The last box has its centre at (1, 4), so x starts at -1 and that column, off the
            // surface, is skipped.
            for (int y = cy - 2; y < cy + 2; ++y)
                for (int x = cx - 2; x < cx + 2; ++x)
                    if (x >= 0 && y >= 0) {
                        ASSERT_EQ(part.Surface.Pixel(x, y), whole.Surface.Pixel(x, y));
                    }
        }
    }
}

TEST(HatchGrid, RepeatsEveryEightPixels) {
    for (const TFPBrushStyle style : {bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross}) {
        TScene scene(40, 40);
        scene.Canvas.Brush.Style = style;
        // A one-pixel outline of this box falls on rows and columns -1 and 40, just off the
        // surface, which leaves the brush alone.
        scene.Canvas.Rectangle(-1, -1, 41, 41);
        int painted = 0;
        // Stops at 32 so that the neighbour eight pixels on still exists: 31 + 8 = 39.
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                ASSERT_EQ(scene.Surface.Pixel(x, y), scene.Surface.Pixel(x + 8, y));
                ASSERT_EQ(scene.Surface.Pixel(x, y), scene.Surface.Pixel(x, y + 8));
                painted += scene.Surface.Pixel(x, y) != kUntouched;
            }
        // A blank or solid surface would also repeat every eight pixels; these bounds rule both
        // out. The densest style, bsCross, paints 15 pixels of each 8 × 8 cell, 240 in 16 cells,
        // against a limit of 512.
        EXPECT_GT(painted, 0);
        EXPECT_LT(painted, 32 * 32 / 2);
    }
}

}  // namespace
}  // namespace drawing::testing
