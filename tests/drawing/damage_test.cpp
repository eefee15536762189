#include <functional>
#include <vector>

#include "drawing/picture.h"
#include "picture.h"

namespace drawing::testing {
namespace {

constexpr int kWidth = 441, kHeight = 392;

// A preview as a drag paints it: pose 0, then the snapshot put back and pose 1, a pixel on.
struct MoveCase {
    const char* Name;
    int PenWidth;
    TFPBrushStyle Style;
    std::function<void(TCanvas&, int pose)> Paint;
    double Target;  // how many times the changed pixels the rectangles sent may cover
};

std::int64_t Area(const std::vector<TRect>& rects) {
    std::int64_t area = 0;
    for (const TRect& rect : rects) area += rect.Width() * rect.Height();
    return area;
}

// Every pixel where `before` and `after` differ lies in one of `rects`; returns how many differ.
std::int64_t ExpectCovered(const TBitmap& before, const TBitmap& after, const std::vector<TRect>& rects, const char* what) {
    std::int64_t changed = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            if (before.Pixel(x, y) == after.Pixel(x, y)) continue;
            ++changed;
            const bool covered = std::any_of(rects.begin(), rects.end(), [&](const TRect& r) { return r.Contains(x, y); });
            if (!covered) {
                ADD_FAILURE() << what << ": the changed pixel (" << x << ", " << y << ") is in no rectangle";
                return changed;
            }
        }
    return changed;
}

class PreviewMove : public ::testing::TestWithParam<MoveCase> {};

// The snapshot holds a picture of its own, so that putting it back restores more than white.
// The screen is sent the pixels that differ from what it showed, within the case's target.
TEST_P(PreviewMove, TheScreenIsSentOnlyWhatChanged) {
    const MoveCase& c = GetParam();
    TBitmap snapshot(kWidth, kHeight);
    TCanvas painter(snapshot);
    painter.FillRect(snapshot.Bounds());
    painter.Brush = {0x808000, bsDiagCross};
    painter.Ellipse(150, 100, 300, 250);
    TPicture picture(kWidth, kHeight);
    TCanvas& canvas = picture.Canvas();
    canvas.Pen = {clNavy, c.PenWidth};
    canvas.Brush = {0x00FFFF, c.Style};
    canvas.Draw(0, 0, snapshot);
    c.Paint(canvas, 0);
    picture.TakeScreenChanges();
    const TBitmap shown = picture.Bitmap();

    canvas.Draw(0, 0, snapshot);
    c.Paint(canvas, 1);
    const std::vector<TRect> sent = picture.TakeScreenChanges();
    const std::int64_t changed = ExpectCovered(shown, picture.Bitmap(), sent, "the screen");
    EXPECT_LE(double(Area(sent)), c.Target * double(changed)) << changed << " pixels changed, " << sent.size() << " rectangles";
    EXPECT_LE(sent.size(), 512u);
    EXPECT_TRUE(picture.TakeScreenChanges().empty()) << "what was taken counts as shown";
}

INSTANTIATE_TEST_SUITE_P(Moves, PreviewMove, ::testing::Values(
    MoveCase{"WideLineAcrossTheSurface", 50, bsSolid, [](TCanvas& c, int i) { c.MoveTo(20, 20); c.LineTo(420 - i, 370 + i); }, 2},
    MoveCase{"NarrowLineNearlyLevel", 15, bsSolid, [](TCanvas& c, int i) { c.MoveTo(10, 200); c.LineTo(430, 180 + i); }, 2},
    MoveCase{"WideRectangleFilled", 50, bsSolid, [](TCanvas& c, int i) { c.Rectangle(20, 20, 420 - i, 370 + i); }, 2},
    MoveCase{"RectangleHatched", 15, bsCross, [](TCanvas& c, int i) { c.Rectangle(30, 40, 400 + i, 300); }, 2},
    MoveCase{"OnePixelRectangleEmpty", 1, bsClear, [](TCanvas& c, int i) { c.Rectangle(5, 5, 200, 100 + i); }, 2},
    MoveCase{"WideEllipseFilled", 50, bsSolid, [](TCanvas& c, int i) { c.Ellipse(20, 20, 420 - i, 370 + i); }, 3},
    MoveCase{"EllipseHatched", 15, bsHorizontal, [](TCanvas& c, int i) { c.Ellipse(20, 20, 400 + i, 370); }, 3},
    MoveCase{"SmallEllipse", 15, bsSolid, [](TCanvas& c, int i) { c.Ellipse(100, 100, 140 + i, 130 + i); }, 3},
    MoveCase{"OnePixelEllipse", 1, bsSolid, [](TCanvas& c, int i) { c.Ellipse(10, 10, 430, 380 - i); }, 3}),
    [](const ::testing::TestParamInfo<MoveCase>& test) { return std::string(test.param.Name); });

// Freehand paints on without a restore: a short segment at each move.
TEST(ScreenDamage, AFreehandSegmentSendsLittleMoreThanItsNewPixels) {
    for (const int width : {15, 50}) {
        TPicture picture(kWidth, kHeight);
        TCanvas& canvas = picture.Canvas();
        canvas.FillRect(picture.Bitmap().Bounds());
        canvas.Pen = {clBlack, width};
        canvas.MoveTo(100, 100);
        canvas.LineTo(130, 120);
        picture.TakeScreenChanges();
        const TBitmap shown = picture.Bitmap();
        canvas.LineTo(136, 124);
        const std::vector<TRect> sent = picture.TakeScreenChanges();
        const std::int64_t changed = ExpectCovered(shown, picture.Bitmap(), sent, "the screen");
        EXPECT_LE(double(Area(sent)), 2.0 * double(changed)) << "width " << width;
    }
}

}  // namespace
}  // namespace drawing::testing
