// The desktop on a headless sway: input through the virtual pointer and keyboard of our own
// client, pixels through grim, windows through sway's IPC.
#include <unistd.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "wayland_desktop.h"

namespace kreslenie::e2e {
namespace {

// sway will not run as root; nobody's ids are Debian's.
constexpr int kCompositorUser = 65534;

// Searches depth first and gives the first visible node with exactly this title; a hidden one is
// passed over, but its children are still searched.
std::optional<TClientGeometry> FindNode(const QJsonObject& node, const QString& title) {
    if (node.value("name").toString() == title && node.value("visible").toBool()) {
        const QJsonObject rect = node.value("rect").toObject();
        return TClientGeometry{rect.value("x").toInt(), rect.value("y").toInt(), rect.value("width").toInt(), rect.value("height").toInt()};
    }
    // sway lists floating windows apart from tiled ones, and the config below makes the program's
    // window float.
    for (const char* children : {"nodes", "floating_nodes"})
        for (const QJsonValue child : node.value(children).toArray())
            if (auto found = FindNode(child.toObject(), title)) return found;
    return std::nullopt;
}

// Runs sway in a folder of its own and passes its Wayland socket to the base class, whose input
// client then serves the moves, buttons and keys. Window queries and screenshots each run a shell
// command instead.
class TSwayDesktop : public TWaylandDesktop {
public:
    explicit TSwayDesktop(double scale) : compositorDir_(PrivateFolder("kreslenie-sway", kCompositorUser)) {
        const std::string config = compositorDir_ + "/config";
        // The resolution is in physical pixels: at scale 2, a logical width of 800 would need
        // 1600. The temporary stream closes at the end of the statement, so the file is complete
        // before sway reads it.
        std::ofstream(config) << "xwayland disable\n"
                              << "output HEADLESS-1 resolution " << std::lround(kLogicalWidth * scale) << "x"
                              << std::lround(kLogicalHeight * scale) << " position 0 0 scale " << scale << "\n"
                              // Keeps the cursor out of the screenshots.
                              << "seat seat0 hide_cursor 100\n"
                              // Where the X tests find the window, with no frame around it.
                              << "for_window [app_id=\"org.kreslenie.Kreslenie\"] floating enable, border none, move position 67 31\n";
        if (getuid() == 0 && chown(config.c_str(), kCompositorUser, kCompositorUser) != 0)
            throw std::runtime_error("cannot give the compositor its config");
        std::vector<std::string> command;
        // setpriv and env each exec the next command in place, so the id Spawn gives ends up being
        // sway's own.
        if (getuid() == 0) command = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
        // An empty environment keeps the test's own display variables and session from reaching
        // sway.
        command.insert(command.end(), {"env", "-i", "PATH=/usr/bin:/bin", "HOME=" + compositorDir_, "XDG_RUNTIME_DIR=" + compositorDir_,
                                       "WLR_BACKENDS=headless", "WLR_LIBINPUT_NO_DEVICES=1", "WLR_RENDERER=pixman", "sway", "-c", config});
        compositor_ = Spawn(command, {});
        std::string socket;
        // The condition fills both socket paths as it polls; the IPC socket is looked for only
        // once the Wayland one exists.
        if (!WaitUntil([&] { return !(socket = FindSocket(compositorDir_, "wayland-")).empty() &&
                                    !(ipc_ = FindSocket(compositorDir_, "sway-ipc.")).empty(); }))
            throw std::runtime_error("sway did not start (is it installed?)");
        // Comes last because the input client connects to the socket as it starts.
        Listening(socket);
    }

    ~TSwayDesktop() override {
        // sway ends before its folder is removed; the base destructor stops the input client
        // afterwards.
        Stop(compositor_);
        std::error_code ignored;
        std::filesystem::remove_all(compositorDir_, ignored);
    }

    std::optional<TClientGeometry> FindWindow(const std::string& title, std::chrono::milliseconds timeout) override {
        std::optional<TClientGeometry> found;
        WaitUntil([&] {
            // If swaymsg fails, its empty output parses to an empty object, which counts as not
            // found yet and is tried again.
            const QJsonDocument tree = QJsonDocument::fromJson(QByteArray::fromStdString(Sway("-t get_tree")));
            return (found = FindNode(tree.object(), QString::fromStdString(title))).has_value();
        }, timeout);
        return found;
    }
    // The anchors make the pattern cover the whole title, which sway reads as a regular
    // expression. The single quotes keep the shell off the dollar sign and the inner quotes.
    void Close(const std::string& title) override { Sway(Quoted("[title=\"^" + title + "$\"] kill")); }

    TCapture Capture(int left, int top, int width, int height) override {
        // grim takes the form "67,31 640x480".
        const std::string geometry = std::to_string(left) + "," + std::to_string(top) + " " + std::to_string(width) + "x" + std::to_string(height);
        // A failed capture comes back with zero width and height and no pixels, so check the size
        // before reading one.
        return ReadPpm(RunCommand(ShellPrefix() + "grim -t ppm -g " + Quoted(geometry) + " - 2>/dev/null").Output, left, top)
            .value_or(TCapture{left, top, 0, 0, {}});
    }
    void SaveScreenshot(const std::string& path) override { RunCommand(ShellPrefix() + "grim -t ppm " + Quoted(path) + " 2>/dev/null"); }

private:
    // The arguments reach the shell as they are, so callers quote what needs it.
    std::string Sway(const std::string& arguments) {
        return RunCommand("SWAYSOCK=" + Quoted(ipc_) + " swaymsg " + arguments + " 2>/dev/null").Output;
    }

    std::string compositorDir_, ipc_;
    int compositor_ = -1;
};

}  // namespace

// Returns once the input client has answered that it is ready; a failed start throws.
std::unique_ptr<TDesktop> StartWaylandDesktop(double scale) { return std::make_unique<TSwayDesktop>(scale); }

}  // namespace kreslenie::e2e
