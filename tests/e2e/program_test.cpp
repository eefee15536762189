#include <sys/wait.h>

#include <filesystem>
#include <string>

#include "program.h"

namespace kreslenie::e2e {
namespace {

using namespace std::chrono_literals;

class Program : public ProgramTest {};

TEST_F(Program, StartsWhereTheLayoutSaysWithAWhiteSurfaceAndExitsWithZero) {
    const TClientGeometry geometry = screen.Geometry(window);
    EXPECT_EQ(geometry.X, 67);
    EXPECT_EQ(geometry.Y, 31);
    EXPECT_EQ(geometry.Width, 1002);
    EXPECT_EQ(geometry.Height, 452);
    // The surface is white exactly over 441 × 392 pixels; the cream window shows around it.
    for (const auto& [x, y] : {std::pair{0, 0}, {440, 0}, {0, 391}, {440, 391}, {220, 200}})
        EXPECT_EQ(screen.Pixel(kAreaX + x, kAreaY + y), kWhite) << x << "," << y;
    EXPECT_EQ(screen.Pixel(kAreaX - 1, kAreaY), 0xFFFBF0u);
    EXPECT_EQ(screen.Pixel(kAreaX + 441, kAreaY), 0xFFFBF0u);
    EXPECT_EQ(screen.Pixel(kAreaX, kAreaY + 392), 0xFFFBF0u);
    EXPECT_EQ(CloseAndWait(), 0);
}

// Label1 shows the pen width: its pink background and dark digits, at (768, 16) in the window.
TEST_F(Program, TheWidthLabelShowsFifteen) {
    int dark = 0;
    for (int y = 31 + 16; y < 31 + 16 + 30; ++y)
        for (int x = 67 + 768; x < 67 + 768 + 40; ++x) dark += screen.Pixel(x, y) < 0x404040;
    EXPECT_GT(dark, 20);
    EXPECT_EQ(screen.Pixel(67 + 768 + 140, 31 + 16 + 26), 0xEF9AF5u);
    EXPECT_EQ(CloseAndWait(), 0);
}

// Where no X server answers, the program says so in one line naming the display and exits with
// 1, instead of aborting with Qt's advice to reinstall it.
TEST(NoDisplay, SaysWhichDisplayItCouldNotOpenAndExitsWithOne) {
    int number = 4242;
    while (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(number))) ++number;
    const std::string display = ":" + std::to_string(number);
    const std::string command = "DISPLAY=" + display + " QT_QPA_PLATFORM=xcb " KRESLENIE_BINARY " 2>&1";
    const auto [said, status] = RunCommand(command);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by a signal: " << said;
    EXPECT_EQ(WEXITSTATUS(status), 1) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("\"" + display + "\""), std::string::npos) << said;
}

}  // namespace
}  // namespace kreslenie::e2e
