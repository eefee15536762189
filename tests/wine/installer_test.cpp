#include <filesystem>

#include "wine_program.h"

namespace kreslenie::e2e {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Where the installer's Start menu entry is in the prefix; empty if there is none.
fs::path StartMenuEntry() {
    const fs::path users = fs::path(KRESLENIE_WINE_PREFIX) / "drive_c" / "users";
    for (const auto& user : fs::directory_iterator(users)) {
        const fs::path entry = user.path() / "AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Kreslenie.lnk";
        if (fs::exists(entry)) return entry;
    }
    return {};
}

// As a person does: install the MSI, start Kreslenie from the Start menu, close it, remove it.
TEST(WineInstaller, PutsKreslenieInTheStartMenuAndTakesItAway) {
    const auto desktop = StartXDesktop();
    const TEnvironment environment = WineEnvironment(*desktop);
    const fs::path installed = fs::path(KRESLENIE_WINE_PREFIX) / "drive_c/Program Files/Kreslenie/kreslenie.exe";
    ASSERT_EQ(RunCommand(WineCommand(environment, {"msiexec", "/i", KRESLENIE_INSTALLER, "/qn"})).ExitStatus, 0);
    EXPECT_TRUE(fs::exists(installed));
    const fs::path entry = StartMenuEntry();
    ASSERT_FALSE(entry.empty()) << "no Start menu entry";
    EXPECT_EQ(RunCommand(WineCommand(environment, {"reg", "query", "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall"}))
                  .Output.find('{') == std::string::npos,
              false)
        << "no uninstall entry";

    {
        TProgram started(environment, {KRESLENIE_WINE, "start", "/wait", "/unix", entry.string()});
        const auto window = desktop->FindWindow("Kreslenie", 60s);
        ASSERT_TRUE(window) << "the Start menu entry did not start Kreslenie";
        // Asked to close before it has painted, Wine's window would not hear it.
        EXPECT_TRUE(WaitUntil([&] { return desktop->Pixel(window->X + 30, window->Y + 20) == 0xFFFFFF; }));
        desktop->Close("Kreslenie");
        EXPECT_EQ(started.Wait(20s), 0);
        // start hands the entry to the shell, which may return before the program has ended.
        EXPECT_TRUE(WaitUntil([] { return RunCommand("pgrep -f '[K]reslenie.kreslenie.exe'").Output.empty(); }, 20s))
            << "the program did not end";
    }

    ASSERT_EQ(RunCommand(WineCommand(environment, {"msiexec", "/x", KRESLENIE_INSTALLER, "/qn"})).ExitStatus, 0);
    EXPECT_FALSE(fs::exists(installed)) << "the program stayed";
    EXPECT_TRUE(StartMenuEntry().empty()) << "the Start menu entry stayed";
}

}  // namespace
}  // namespace kreslenie::e2e
