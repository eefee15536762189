#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>

#include <filesystem>
#include <fstream>
#include <string>

#include "program.h"

namespace kreslenie::e2e {
namespace {

using namespace std::chrono_literals;

class Program : public ProgramTest {};
KRESLENIE_ON_EVERY_DESKTOP(Program);

TEST_P(Program, StartsWhereTheLayoutSaysWithAWhiteSurfaceAndExitsWithZero) {
    EXPECT_EQ(window.X, 67);
    EXPECT_EQ(window.Y, 31);
    EXPECT_EQ(window.Width, 1002);
    EXPECT_EQ(window.Height, 452);
    // The surface is white exactly over 441 × 392 pixels; the cream window shows around it.
    for (const auto& [x, y] : {std::pair{0, 0}, {440, 0}, {0, 391}, {440, 391}, {220, 200}})
        EXPECT_EQ(desktop.Pixel(kAreaX + x, kAreaY + y), kWhite) << x << "," << y;
    EXPECT_EQ(desktop.Pixel(kAreaX - 1, kAreaY), 0xFFFBF0u);
    EXPECT_EQ(desktop.Pixel(kAreaX + 441, kAreaY), 0xFFFBF0u);
    EXPECT_EQ(desktop.Pixel(kAreaX, kAreaY + 392), 0xFFFBF0u);
    EXPECT_EQ(CloseAndWait(), 0);
}

// Label1 shows the pen width: exactly the pixels the window's own label draws when it reads
// "15", rendered on the same display with its fonts, at (768, 16) in the window.
TEST_P(Program, TheWidthLabelShowsFifteen) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / ("label-" + std::to_string(getpid()) + ".png");
    const auto [said, status] = RunCommand(desktop.ShellPrefix() + KRESLENIE_WINDOW_PROBE " label " + file.string() + " 2>&1");
    ASSERT_EQ(status, 0) << said;
    const QImage expected = QImage(QString::fromStdString(file.string())).convertToFormat(QImage::Format_RGB32);
    std::filesystem::remove(file);
    ASSERT_FALSE(expected.isNull());
    const TCapture label = desktop.Capture(kWindowX + 768, kWindowY + 16, expected.width(), expected.height());
    int differing = 0;
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            differing += label.Pixel(label.Left + x, label.Top + y) != (expected.pixel(x, y) & 0xFFFFFF);
    EXPECT_EQ(differing, 0) << "of " << expected.width() << " x " << expected.height() << " label pixels";
    EXPECT_EQ(CloseAndWait(), 0);
}

// Fonts and the colour lists' rows come out in the same pixels on this display as offscreen,
// where the window tests measure the layout: no size is left to a resolution a platform guesses.
TEST_P(Program, FontsAndListRowsHaveTheSizesTheyHaveOffscreen) {
    const auto [offscreen, offscreenStatus] = RunCommand("QT_QPA_PLATFORM=offscreen " KRESLENIE_WINDOW_PROBE " sizes");
    const auto [here, status] = RunCommand(desktop.ShellPrefix() + KRESLENIE_WINDOW_PROBE " sizes");
    ASSERT_EQ(offscreenStatus, 0);
    ASSERT_EQ(status, 0);
    EXPECT_NE(offscreen.find("ColorListBox1 row"), std::string::npos) << offscreen;
    EXPECT_EQ(here, offscreen);
    EXPECT_EQ(CloseAndWait(), 0);
}

// The icon is read as the PNGs it is: no image plugin is loaded, as Qt loads every one it has
// when it is left to guess a file's format.
TEST_P(Program, LoadsNoImagePlugin) {
    // A stroke shown means the event loop has run past the icon, which follows the first frame.
    DragOnArea(1, 100, 100, 140, 100);
    ASSERT_TRUE(AreaShows([&](const TCapture& area) { return AreaPixel(area, 120, 100) != kWhite; }));
    std::ifstream maps("/proc/" + std::to_string(program.Pid()) + "/maps");
    ASSERT_TRUE(maps.is_open());
    for (std::string line; std::getline(maps, line);)
        for (const char* plugins : {"/plugins/imageformats/", "/plugins/iconengines/"})
            EXPECT_EQ(line.find(plugins), std::string::npos) << line;
    EXPECT_EQ(CloseAndWait(), 0);
}

// Qt's Wayland reader threads and the window's thread on one core, where a thread woken does
// not take the core from the one running (as the batch policy has it, and a busy machine often
// does): a program whose window had closed was seen to wait for ever for a read Qt had left
// pending.
TEST(OnOneCore, EveryClosedWindowEndsItsProgramOnWayland) {
    cpu_set_t allowed;
    ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
    int core = 0;
    while (!CPU_ISSET(core, &allowed)) ++core;
    const auto desktop = StartDesktop(EPlatform::Wayland);
    for (int run = 0; run < 10; ++run) {
        TProgram program(desktop->ClientEnvironment(), {"taskset", "-c", std::to_string(core), "chrt", "--batch", "0", KRESLENIE_BINARY});
        ASSERT_TRUE(desktop->FindWindow("Kreslenie", 20s)) << "run " << run;
        ASSERT_TRUE(WaitUntil([&] { return desktop->Pixel(kAreaX + 5, kAreaY + 5) == kWhite; })) << "run " << run;
        desktop->Close("Kreslenie");
        ASSERT_EQ(program.Wait(20s), std::optional(0)) << "run " << run;
    }
}

// Where a platform cannot start, Qt's own reasons go out and the program's last line names the
// platform and what to look at, instead of Qt's advice to reinstall; the exit code is 1.
TEST(NoDisplay, SaysWhichPlatformCouldNotStartAndWhyAndExitsWithOne) {
    int number = 4242;
    while (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(number))) ++number;
    const std::string display = ":" + std::to_string(number);
    const std::string folder = std::filesystem::temp_directory_path().string();
    struct TCase {
        std::string Environment, QtSays, WeSay, NotBlamed;
    } cases[] = {
        {"QT_QPA_PLATFORM=xcb", "could not connect to display " + display, "X display \"" + display + "\"", "Wayland"},
        {"QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=kreslenie-none XDG_RUNTIME_DIR=" + folder, "Failed to create wl_display",
         "Wayland display \"kreslenie-none\"", "X display"},
        {"QT_QPA_PLATFORM=kreslenie-none", "Could not find the Qt platform plugin \"kreslenie-none\"",
         "no platform \"kreslenie-none\"", "display"},
    };
    for (const TCase& row : cases) {
        const auto [said, status] = RunCommand("env DISPLAY=" + display + " " + row.Environment + " " KRESLENIE_BINARY " 2>&1");
        ASSERT_TRUE(WIFEXITED(status)) << row.Environment << ": ended by a signal: " << said;
        EXPECT_EQ(WEXITSTATUS(status), 1) << row.Environment << ": " << said;
        EXPECT_NE(said.find(row.QtSays), std::string::npos) << row.Environment << ": " << said;
        const std::size_t last = said.rfind('\n', said.size() - 2) + 1;
        const std::string ours = said.substr(last);
        EXPECT_TRUE(ours.starts_with("kreslenie: ")) << row.Environment << ": " << said;
        EXPECT_NE(ours.find(row.WeSay), std::string::npos) << row.Environment << ": " << said;
        EXPECT_EQ(ours.find(row.NotBlamed), std::string::npos) << row.Environment << ": " << said;
        EXPECT_EQ(said.find("Reinstalling"), std::string::npos) << row.Environment << ": " << said;
    }
}

}  // namespace
}  // namespace kreslenie::e2e
