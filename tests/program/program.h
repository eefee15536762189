#pragma once

#include <gtest/gtest.h>

#include <QImage>

#include <cstddef>
#include <memory>

#include "desktop.h"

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

// Where a test runs: the platform, on Wayland the output's scale, the program's address space
// where it is limited, on X the screen's bits a pixel, the GTK theme a desktop's colour scheme
// comes from (through Qt's GTK platform theme), where one is set, and the Wayland compositor.
struct TDisplay {
    EPlatform Platform;
    double Scale = 1;
    std::size_t AddressSpace = 0;
    int Depth = 24;
    const char* GtkTheme = nullptr;
    ECompositor Compositor = ECompositor::Sway;
};
inline void PrintTo(const TDisplay& display, std::ostream* out) {
    *out << PlatformName(display.Platform) << " at scale " << display.Scale << ", " << display.Depth << " bits a pixel";
    if (display.Platform == EPlatform::Wayland) *out << ", on " << CompositorName(display.Compositor);
}
inline void PrintTo(ECompositor compositor, std::ostream* out) { *out << CompositorName(compositor); }
// "X", "Wayland", "Wayland_at_1_5", "X_in_400_MiB", "X_of_16_bits", "X_in_Adwaita_dark",
// "Wayland_on_KWin", "Wayland_on_mutter".
std::string DisplayTestName(const ::testing::TestParamInfo<TDisplay>& display);

// The real program on a desktop of its own, on each display the test is instantiated for, its
// window found and first painted.
class ProgramTest : public ::testing::TestWithParam<TDisplay> {
protected:
    std::unique_ptr<TDesktop> session = StartDesktop(GetParam().Platform, GetParam().Scale, GetParam().Depth, GetParam().Compositor);
    TDesktop& desktop = *session;
    TProgram program{ProgramEnvironment(), {KRESLENIE_BINARY}, GetParam().AddressSpace};
    TClientGeometry window{};

    void SetUp() override;
    void TearDown() override;
    // The desktop's, and the colour scheme's where the display names one.
    TEnvironment ProgramEnvironment() const;
    // Closes the window, keeping a screenshot first if the test has failed so far.
    int CloseAndWait();
    void Click(TScreenPoint point) { desktop.Click(1, point.X, point.Y); }
    // Keys go to the window under the pointer on X, where there is no window manager, so the
    // pointer rests over the window while typing.
    void Keys(std::initializer_list<const char*> chord, int times = 1);
    // A drag in drawing-area coordinates.
    void DragOnArea(unsigned button, int fromX, int fromY, int toX, int toY) {
        desktop.Drag(button, kAreaX + fromX, kAreaY + fromY, kAreaX + toX, kAreaY + toY);
    }
    TCapture Area() { return desktop.Capture(kAreaX, kAreaY, 441, 392); }
    unsigned long AreaPixel(const TCapture& area, int x, int y) { return area.Pixel(kAreaX + x, kAreaY + y); }
    // Waits until the area shows what `done` wants (repaints arrive a little after the input).
    bool AreaShows(const std::function<bool(const TCapture&)>& done);
    // Presses Ctrl+C and reads the copy, a PNG of the whole area, as another client would; null if
    // it does not come.
    QImage CopiedPicture();

private:
    // A failed test leaves <suite>.<test>.ppm in its failure folder, for a person to see.
    void KeepScreenshotIfFailed();
    bool closed_ = false;
};

// Each scenario runs on X and on Wayland.
#define KRESLENIE_ON_EVERY_PLATFORM(suite) \
    INSTANTIATE_TEST_SUITE_P(On, suite, ::testing::Values(TDisplay{EPlatform::X}, TDisplay{EPlatform::Wayland}), DisplayTestName)
// What a person does every day runs on KDE's and GNOME's compositors too.
#define KRESLENIE_ON_EVERY_DESKTOP(suite)                                                                                        \
    INSTANTIATE_TEST_SUITE_P(On, suite,                                                                                          \
                             ::testing::Values(TDisplay{EPlatform::X}, TDisplay{EPlatform::Wayland},                             \
                                               TDisplay{.Platform = EPlatform::Wayland, .Compositor = ECompositor::KWin},        \
                                               TDisplay{.Platform = EPlatform::Wayland, .Compositor = ECompositor::Mutter}),     \
                             DisplayTestName)

}  // namespace kreslenie::e2e
