#include <functional>
#include <vector>

#include "drawing/screen_damage.h"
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
TEST_P(PreviewMove, TheRestoreAndTheScreenAreToldOnlyWhatChanged) {
    const MoveCase& c = GetParam();
    TBitmap snapshot(kWidth, kHeight);
    TCanvas painter(snapshot);
    painter.FillRect(snapshot.Bounds());
    painter.Brush = {0x808000, bsDiagCross};
    painter.Ellipse(150, 100, 300, 250);
    TBitmap surface = snapshot;
    TCanvas canvas(surface);
    canvas.Pen = {clNavy, c.PenWidth};
    canvas.Brush = {0x00FFFF, c.Style};
    TScreenDamage screen(surface);
    std::vector<TRect> reported;
    canvas.SetOnChange([&](const TDirtyRows& rows) {
        rows.ForEach([&](std::int32_t y, std::int32_t left, std::int32_t right) { reported.push_back({left, y, right, y + 1}); });
        screen.Changed(rows);
    });
    canvas.Draw(0, 0, snapshot);
    reported.clear();
    c.Paint(canvas, 0);
    screen.TakeChanges(surface);
    const TBitmap shown = surface;
    const std::int64_t painted = Area(reported);

    // Putting the snapshot back touches no more than pose 0 painted.
    reported.clear();
    canvas.Draw(0, 0, snapshot);
    ExpectCovered(shown, surface, reported, "the restore");
    EXPECT_LE(Area(reported), painted);

    c.Paint(canvas, 1);
    const std::vector<TRect> sent = screen.TakeChanges(surface);
    const std::int64_t changed = ExpectCovered(shown, surface, sent, "the screen");
    EXPECT_LE(double(Area(sent)), c.Target * double(changed)) << changed << " pixels changed, " << sent.size() << " rectangles";
    EXPECT_LE(sent.size(), 512u);
    EXPECT_TRUE(screen.TakeChanges(surface).empty()) << "what was taken counts as shown";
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
        TBitmap surface(kWidth, kHeight);
        TCanvas canvas(surface);
        canvas.FillRect(surface.Bounds());
        canvas.Pen = {clBlack, width};
        TScreenDamage screen(surface);
        canvas.SetOnChange([&](const TDirtyRows& rows) { screen.Changed(rows); });
        canvas.MoveTo(100, 100);
        canvas.LineTo(130, 120);
        screen.TakeChanges(surface);
        const TBitmap shown = surface;
        canvas.LineTo(136, 124);
        const std::vector<TRect> sent = screen.TakeChanges(surface);
        const std::int64_t changed = ExpectCovered(shown, surface, sent, "the screen");
        EXPECT_LE(double(Area(sent)), 2.0 * double(changed)) << "width " << width;
    }
}

}  // namespace
}  // namespace drawing::testing
