#pragma once

#include <gtest/gtest.h>

#include "x_session.h"

namespace kreslenie::e2e {

// The window's client area is at (67, 31); these are its controls' centres on the screen and
// the drawing area's corner.
constexpr int kWindowX = 67, kWindowY = 31;
constexpr int kAreaX = kWindowX + 24, kAreaY = kWindowY + 16;
constexpr unsigned long kWhite = 0xFFFFFF, kBlack = 0x000000;

struct TScreenPoint {
    int X, Y;
};
// The centre of a control given by its place in the window.
constexpr TScreenPoint CentreOf(int left, int top, int width, int height) {
    return {kWindowX + left + width / 2, kWindowY + top + height / 2};
}

// The real program on its own X server, its window found and first painted.
class ProgramTest : public ::testing::Test {
protected:
    TXServer server;
    TScreen screen{server.Connection()};
    TProgram program{server, KRESLENIE_BINARY};
    Window window = 0;

    void SetUp() override;
    void TearDown() override;
    // Closes the window, keeping a screenshot first if the test has failed so far.
    int CloseAndWait();
    void Click(TScreenPoint point) { screen.Click(1, point.X, point.Y); }
    // A drag in drawing-area coordinates.
    void DragOnArea(unsigned button, int fromX, int fromY, int toX, int toY) {
        screen.Drag(button, kAreaX + fromX, kAreaY + fromY, kAreaX + toX, kAreaY + toY);
    }
    TCapture Area() { return screen.Capture(kAreaX, kAreaY, 441, 392); }
    unsigned long AreaPixel(const TCapture& area, int x, int y) { return area.Pixel(kAreaX + x, kAreaY + y); }
    // Waits until the area shows what `done` wants (repaints arrive a little after the input).
    bool AreaShows(const std::function<bool(const TCapture&)>& done);

private:
    // A failed test leaves <suite>.<test>.ppm in its failure folder, for a person to see.
    void KeepScreenshotIfFailed();
    bool closed_ = false;
};

}  // namespace kreslenie::e2e
