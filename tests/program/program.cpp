/*
 * Drives the real program from outside, as a person would, for tests that run once per display.
 * SetUp holds a test back until the window is found and painted. After that, input goes through
 * the desktop, and results are polled from screen captures or the clipboard, because the program
 * answers in its own time. A test ends through CloseAndWait, which gives the exit code, or
 * straight in TearDown; closed_ keeps the second from taking a screenshot once the window has been
 * closed.
 */
#include "program.h"

#include <algorithm>

#include "../support/failure_output.h"

namespace kreslenie::e2e {

using namespace std::chrono_literals;

std::string DisplayTestName(const ::testing::TestParamInfo<TDisplay>& display) {
    std::string name = PlatformName(display.param.Platform);
    if (display.param.AddressSpace != 0) name += "_in_" + std::to_string(display.param.AddressSpace >> 20) + "_MiB";
    if (display.param.Depth != 24) name += "_of_" + std::to_string(display.param.Depth) + "_bits";
    if (display.param.GtkTheme != nullptr) {
        std::string theme = display.param.GtkTheme;
        std::replace(theme.begin(), theme.end(), ':', '_');
        name += "_in_" + theme;
    }
    if (display.param.Compositor != ECompositor::Sway) name += std::string("_on_") + CompositorName(display.param.Compositor);
    if (display.param.Scale == 1) return name;
    // to_string gives six decimals: 1.5 becomes "1.500000", is trimmed to "1.5" and ends as "1_5",
    // since GoogleTest names take no dots; 2 is trimmed to "2.", then "2".
    std::string scale = std::to_string(display.param.Scale);
    scale.erase(scale.find_last_not_of('0') + 1);
    if (scale.back() == '.') scale.pop_back();
    std::replace(scale.begin(), scale.end(), '.', '_');
    return name + "_at_" + scale;
}

// Runs while the fixture's members are still being initialised, to start `program`, so it may use
// only `desktop` and the parameter.
TEnvironment ProgramTest::ProgramEnvironment() const {
    TEnvironment environment = desktop.ClientEnvironment();
    if (GetParam().GtkTheme != nullptr) {
        environment.push_back({"QT_QPA_PLATFORMTHEME", "gtk3"});
        environment.push_back({"GTK_THEME", GetParam().GtkTheme});
    }
    return environment;
}

void ProgramTest::SetUp() {
    const auto found = desktop.FindWindow("Kreslenie", 20s);
    ASSERT_TRUE(found) << "the window did not appear";
    window = *found;
    // The first paint has happened once the drawing area shows white.
    ASSERT_TRUE(WaitUntil([&] { return desktop.Pixel(kAreaX + 5, kAreaY + 5) == kWhite; }));
}

void ProgramTest::TearDown() {
    if (!closed_) KeepScreenshotIfFailed();
}

void ProgramTest::KeepScreenshotIfFailed() {
    if (!HasFailure()) return;
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "." + test->name() + ".ppm";
    // Parameterised suites and tests have slashes in their names, which a path would take for
    // folders.
    std::replace(name.begin(), name.end(), '/', '-');
    desktop.SaveScreenshot(kreslenie::testing::FailureOutput(name));
}

int ProgramTest::CloseAndWait() {
    KeepScreenshotIfFailed();
    closed_ = true;
    desktop.Close("Kreslenie");
    // -1 stands for a program still running after 20 s.
    return program.Wait(20s).value_or(-1);
}

void ProgramTest::Keys(std::initializer_list<const char*> chord, int times) {
    desktop.MoveTo(kWindowX + 700, kWindowY + 430);
    for (int i = 0; i < times; ++i) desktop.Chord(chord);
}

QImage ProgramTest::CopiedPicture() {
    Keys({"Control_L", "c"});
    // A copy is of the whole area; until it takes the clipboard, another program's picture may
    // still be there to be read.
    QImage copied;
    const bool came = WaitUntil([&] {
        const std::string png = desktop.ClipboardContent("image/png");
        copied = QImage::fromData(reinterpret_cast<const uchar*>(png.data()), int(png.size()), "PNG");
        return copied.size() == QSize(441, 392);
    });
    // After a timeout `copied` may still hold a picture of another size, so null is returned
    // instead.
    return came ? copied : QImage();
}

bool ProgramTest::AreaShows(const std::function<bool(const TCapture&)>& done) {
    return WaitUntil([&] { return done(Area()); }, 5s);
}

}  // namespace kreslenie::e2e
