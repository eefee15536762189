// The desktop on KDE's compositor, a virtual KWin with its own session bus: input through KWin's
// fake input, windows and pixels through its D-Bus interfaces (kwin_control), placement through
// a window rule.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "wayland_desktop.h"

namespace kreslenie::e2e {
namespace {

namespace fs = std::filesystem;

// Where the X tests find the window, with no frame around it, and no animation that would
// show a window half faded in.
void WriteConfiguration(const std::string& folder) {
    fs::create_directories(folder);
    std::ofstream(folder + "/kwinrulesrc") << "[General]\ncount=1\nrules=kreslenie\n\n"
                                              "[kreslenie]\nDescription=Where the tests look for the window\n"
                                              "wmclass=org.kreslenie.Kreslenie\nwmclassmatch=1\n"
                                              "position=67,31\npositionrule=2\nnoborder=true\nnoborderrule=2\n";
    std::ofstream(folder + "/kdeglobals") << "[KDE]\nAnimationDurationFactor=0\n";
}

class TKWinDesktop : public TWaylandDesktop {
public:
    explicit TKWinDesktop(double scale) : session_("kreslenie-kwin") {
        const std::string& folder = session_.Folder();
        WriteConfiguration(folder + "/config");
        // A copy of the program carries no file capability, which a sandbox may refuse to start;
        // KWin's own platform plugin answers only to a program of that name.
        const std::string kwin = folder + "/kwin_wayland";
        fs::copy_file("/usr/bin/kwin_wayland", kwin);
        session_.Start({kwin, "--virtual", "--no-lockscreen", "--no-global-shortcuts", "--no-kactivities", "--width", std::to_string(kLogicalWidth),
                        "--height", std::to_string(kLogicalHeight), "--scale", std::to_string(scale), "--socket", "wayland-kreslenie"},
                       {"XDG_CONFIG_HOME=" + folder + "/config", "KWIN_WAYLAND_NO_PERMISSION_CHECKS=1", "KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1"});
        const std::string socket = folder + "/wayland-kreslenie";
        if (!WaitUntil([&] { return fs::exists(socket) && Control("capture 0 0 1 1").ExitStatus == 0; }, std::chrono::seconds(30)))
            throw std::runtime_error("KWin did not start (is kwin-wayland installed?)");
        Listening(socket);
    }

    std::optional<TClientGeometry> FindWindow(const std::string& title, std::chrono::milliseconds timeout) override {
        std::optional<TClientGeometry> found;
        WaitUntil([&] {
            std::istringstream words(Control("find " + Quoted(title)).Output);
            TClientGeometry geometry{};
            if (words >> geometry.X >> geometry.Y >> geometry.Width >> geometry.Height) found = geometry;
            return found.has_value();
        }, timeout);
        return found;
    }
    void Close(const std::string& title) override { Control("close " + Quoted(title)); }

    TCapture Capture(int left, int top, int width, int height) override {
        const std::string area = std::to_string(left) + " " + std::to_string(top) + " " + std::to_string(width) + " " + std::to_string(height);
        return ReadPpm(Control("capture " + area).Output, left, top).value_or(TCapture{left, top, 0, 0, {}});
    }
    void SaveScreenshot(const std::string& path) override {
        std::ofstream(path, std::ios::binary) << Control("capture").Output;
    }

private:
    TCommandResult Control(const std::string& arguments) const {
        return RunCommand("DBUS_SESSION_BUS_ADDRESS=" + Quoted(session_.BusAddress()) + " QT_QPA_PLATFORM=offscreen " KRESLENIE_KWIN_CONTROL " " +
                          arguments + " 2>/dev/null");
    }

    TCompositorSession session_;
};

}  // namespace

std::unique_ptr<TDesktop> StartKWinDesktop(double scale) { return std::make_unique<TKWinDesktop>(scale); }

}  // namespace kreslenie::e2e
