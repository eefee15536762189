// The bell of a paste that gives up, where Qt has none: on Wayland the desktop's event sound,
// heard by a sound server of the test's own.
#include "program.h"
#include "sound_server.h"

namespace kreslenie::e2e {
namespace {

using namespace std::chrono_literals;

class WaylandBell : public ::testing::TestWithParam<ECompositor> {};
INSTANTIATE_TEST_SUITE_P(On, WaylandBell, ::testing::Values(ECompositor::Sway, ECompositor::KWin, ECompositor::Mutter),
                         [](const auto& compositor) { return std::string(CompositorName(compositor.param)); });

// Ctrl+V on a clipboard that holds nothing rings once, on each compositor.
TEST_P(WaylandBell, APasteThatGivesUpRingsTheDesktopsBell) {
    const auto desktop = StartDesktop(EPlatform::Wayland, 1, 24, GetParam());
    TSoundServer sound;
    TEnvironment environment = desktop->ClientEnvironment();
    environment.push_back({"PULSE_SERVER", sound.Address()});
    TProgram program(environment, {KRESLENIE_BINARY});
    ASSERT_TRUE(desktop->FindWindow("Kreslenie", 20s));
    ASSERT_TRUE(WaitUntil([&] { return desktop->Pixel(kAreaX + 5, kAreaY + 5) == kWhite; }));
    EXPECT_EQ(sound.SoundsBegun(), 0);
    desktop->MoveTo(kWindowX + 700, kWindowY + 430);
    desktop->Chord({"Control_L", "v"});
    EXPECT_TRUE(WaitUntil([&] { return sound.SoundsBegun() == 1; }, 6s)) << "no bell was heard";
    desktop->Close("Kreslenie");
    EXPECT_EQ(program.Wait(20s), std::optional(0));
}

}  // namespace
}  // namespace kreslenie::e2e
