// GNOME's dark preference, as the desktop's settings portal gives it, on a session bus of the
// test's own with a stand-in for the portal: what is measured is what reaches the screen.
#include <QColor>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "../support/contrast.h"
#include "program.h"
#include "session_bus.h"

namespace kreslenie::e2e {
namespace {

using namespace std::chrono_literals;
using kreslenie::testing::Contrast;

class DarkPreference : public ::testing::TestWithParam<TDisplay> {};
KRESLENIE_ON_EVERY_DESKTOP(DarkPreference);

// The colour lists' rows turn dark while the desktop prefers dark, and light again when it no
// longer does, their names legible on them; the window's own faces stay as the layout has them.
TEST_P(DarkPreference, TheListsRowsFollowTheDesktopsPreferenceAsItChanges) {
    const auto desktop = StartDesktop(GetParam().Platform);
    TSessionBus bus(desktop->ClientEnvironment());
    const std::filesystem::path scheme = std::filesystem::temp_directory_path() / ("color-scheme-" + std::to_string(getpid()));
    const auto prefer = [&](int value) { std::ofstream(scheme) << value << "\n"; };
    prefer(1);
    TProgram portal(bus.With(desktop->ClientEnvironment()), {KRESLENIE_FAKE_PORTAL, scheme.string()});
    ASSERT_TRUE(WaitUntil([&] { return bus.HasOwner("org.freedesktop.portal.Desktop"); })) << "the portal did not start";
    TProgram program(bus.With(desktop->ClientEnvironment()), {KRESLENIE_BINARY});
    ASSERT_TRUE(desktop->FindWindow("Kreslenie", 20s));
    ASSERT_TRUE(WaitUntil([&] { return desktop->Pixel(kAreaX + 5, kAreaY + 5) == kWhite; }));

    // The outline list's second row, clMaroon, not selected: its background, and its name.
    const auto rowLightness = [&] { return QColor(QRgb(desktop->Pixel(kWindowX + 520, kWindowY + 70))).lightness(); };
    const auto nameContrast = [&] {
        const TCapture row = desktop->Capture(kWindowX + 520, kWindowY + 70, 60, 12);
        const QColor background(QRgb(row.Pixel(row.Left, row.Top)));
        double most = 1;
        for (int x = 0; x < 60; ++x) most = std::max(most, Contrast(QColor(QRgb(row.Pixel(row.Left + x, row.Top + 6))), background));
        return most;
    };
    const unsigned long face = desktop->Pixel(kWindowX + 768 + 6, kWindowY + 152 + 18);  // zmaz
    EXPECT_TRUE(WaitUntil([&] { return rowLightness() < 100; }, 5s)) << "a row in a dark preference: lightness " << rowLightness();
    EXPECT_GE(nameContrast(), 4.5) << "a name on a dark row";
    prefer(2);
    EXPECT_TRUE(WaitUntil([&] { return rowLightness() > 200; }, 5s)) << "a row once light is preferred: lightness " << rowLightness();
    EXPECT_GE(nameContrast(), 4.5) << "a name on a light row";
    prefer(1);
    EXPECT_TRUE(WaitUntil([&] { return rowLightness() < 100; }, 5s)) << "a row in a dark preference again";
    EXPECT_EQ(desktop->Pixel(kWindowX + 768 + 6, kWindowY + 152 + 18), face) << "the clear button's face";
    desktop->Close("Kreslenie");
    EXPECT_EQ(program.Wait(20s), std::optional(0));
    std::filesystem::remove(scheme);
}

}  // namespace
}  // namespace kreslenie::e2e
