#include <thread>

#include "program.h"

namespace kreslenie::e2e {
namespace {

constexpr TScreenPoint kObdlznik = CentreOf(480, 280, 72, 32), kPero = CentreOf(480, 248, 72, 32);
constexpr TScreenPoint kCross = CentreOf(728, 352, 59, 39), kHorizontal = CentreOf(624, 264, 95, 39);
constexpr TScreenPoint kGuma = CentreOf(480, 376, 72, 32), kZmaz = CentreOf(768, 152, 115, 36);
constexpr unsigned long kBlue = 0x0000FF;

class Tools : public ProgramTest {
protected:
    int ColumnThickness(int x, unsigned long pixel) {
        const TCapture area = Area();
        int count = 0;
        for (int y = 0; y < 392; ++y) count += AreaPixel(area, x, y) == pixel;
        return count;
    }
};
KRESLENIE_ON_EVERY_DESKTOP(Tools);

// Blue cross-hatch fill chosen with the keyboard and the mouse: the rectangle's inside shows
// blue lines on the surface's 8-pixel grid and white between them.
TEST_P(Tools, AHatchedRectangleInTheChosenFillColour) {
    Keys({"Tab"}, 4);  // zmaz → outline list → track bar → guma → fill list
    Keys({"Home"});
    Keys({"Down"}, 12);  // clBlue
    Click(kCross);
    Click(kObdlznik);
    DragOnArea(1, 100, 100, 300, 250);
    ASSERT_TRUE(AreaShows([&](const TCapture& area) { return AreaPixel(area, 200, 150) == kBlue; }));
    const TCapture area = Area();
    EXPECT_EQ(AreaPixel(area, 203, 150), kWhite);
    EXPECT_EQ(AreaPixel(area, 203, 152), kBlue);  // a horizontal line of the cross
    EXPECT_EQ(AreaPixel(area, 200, 100), kBlack);  // the outline
    EXPECT_EQ(CloseAndWait(), 0);
}

// Ten steps to the right make the pen 25 wide; the label changes with it.
TEST_P(Tools, TheKeyboardWidensThePenAndTheLabelFollows) {
    const TCapture labelBefore = desktop.Capture(kWindowX + 768, kWindowY + 16, 144, 30);
    Keys({"Tab"}, 2);  // zmaz → outline list → track bar
    Keys({"Right"}, 10);
    ASSERT_TRUE(WaitUntil([&] { return desktop.Capture(kWindowX + 768, kWindowY + 16, 144, 30).Pixels != labelBefore.Pixels; }));
    Click(kPero);
    DragOnArea(1, 50, 200, 350, 200);
    ASSERT_TRUE(AreaShows([&](const TCapture& area) { return AreaPixel(area, 200, 200) == kBlack; }));
    EXPECT_EQ(ColumnThickness(200, kBlack), 25);
    EXPECT_EQ(CloseAndWait(), 0);
}

TEST_P(Tools, TheEraserDrawsWhiteAndClearingWithAPatternWhitensEverything) {
    Click(kPero);
    DragOnArea(1, 50, 100, 350, 100);  // a black stroke, 15 wide
    ASSERT_TRUE(AreaShows([&](const TCapture& area) { return AreaPixel(area, 200, 100) == kBlack; }));
    Click(kGuma);
    DragOnArea(1, 200, 60, 200, 140);  // across it with the eraser
    ASSERT_TRUE(AreaShows([&](const TCapture& area) { return AreaPixel(area, 200, 100) == kWhite; }));
    EXPECT_EQ(AreaPixel(Area(), 100, 100), kBlack);

    Click(kHorizontal);
    Click(kZmaz);
    ASSERT_TRUE(AreaShows([&](const TCapture& area) { return area.Count(kWhite) == 441 * 392; }));
    EXPECT_EQ(CloseAndWait(), 0);
}

}  // namespace
}  // namespace kreslenie::e2e
