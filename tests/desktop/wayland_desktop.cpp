// The desktop on a headless sway: input through the virtual pointer and keyboard of our own
// client, pixels through grim, windows through sway's IPC, the clipboard through wl-clipboard.
#include <sys/stat.h>
#include <unistd.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "desktop.h"

namespace kreslenie::e2e {
namespace {

namespace fs = std::filesystem;

constexpr int kLogicalWidth = 1280, kLogicalHeight = 1024;
// sway will not run as root; nobody's ids are Debian's.
constexpr int kCompositorUser = 65534;

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// A folder of its own under /tmp, owned by `user` when we are root.
std::string PrivateFolder(const char* name, int user) {
    std::string pattern = std::string("/tmp/") + name + "-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    if (getuid() == 0 && user != 0 && chown(pattern.c_str(), uid_t(user), gid_t(user)) != 0)
        throw std::runtime_error("cannot give " + pattern + " to the compositor's user");
    return pattern;
}

// The first entry of `folder` whose name starts with `prefix` and has no ".lock" after it.
std::string FindSocket(const std::string& folder, const std::string& prefix) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(prefix) && !name.ends_with(".lock") && entry.is_socket()) return entry.path().string();
    }
    return {};
}

std::optional<TClientGeometry> FindNode(const QJsonObject& node, const QString& title) {
    if (node.value("name").toString() == title && node.value("visible").toBool()) {
        const QJsonObject rect = node.value("rect").toObject();
        return TClientGeometry{rect.value("x").toInt(), rect.value("y").toInt(), rect.value("width").toInt(), rect.value("height").toInt()};
    }
    for (const char* children : {"nodes", "floating_nodes"})
        for (const QJsonValue child : node.value(children).toArray())
            if (auto found = FindNode(child.toObject(), title)) return found;
    return std::nullopt;
}

class TWaylandDesktop : public TDesktop {
public:
    explicit TWaylandDesktop(double scale) {
        compositorDir_ = PrivateFolder("kreslenie-sway", kCompositorUser);
        clientDir_ = PrivateFolder("kreslenie-wayland", 0);
        const std::string config = compositorDir_ + "/config";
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
        if (getuid() == 0) command = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
        command.insert(command.end(), {"env", "-i", "PATH=/usr/bin:/bin", "HOME=" + compositorDir_, "XDG_RUNTIME_DIR=" + compositorDir_,
                                       "WLR_BACKENDS=headless", "WLR_LIBINPUT_NO_DEVICES=1", "WLR_RENDERER=pixman", "sway", "-c", config});
        compositor_ = Spawn(command, {});
        if (!WaitUntil([&] { return !(socket_ = FindSocket(compositorDir_, "wayland-")).empty() &&
                                    !(ipc_ = FindSocket(compositorDir_, "sway-ipc.")).empty(); }))
            throw std::runtime_error("sway did not start (is it installed?)");
        StartInput();
    }

    ~TWaylandDesktop() override {
        if (commands_) std::fclose(commands_);
        if (answers_) std::fclose(answers_);
        Stop(input_);
        Stop(compositor_);
        std::error_code ignored;
        fs::remove_all(compositorDir_, ignored);
        fs::remove_all(clientDir_, ignored);
    }

    EPlatform Platform() const override { return EPlatform::Wayland; }
    // Qt's Wayland plugin leaves its objects behind at exit (libwayland's proxies, the data
    // last copied), which LeakSanitizer would report in every sanitized client; leaks are
    // looked for on X and in the window tests.
    TEnvironment ClientEnvironment() const override {
        // The bell's sound goes to no sound server unless a test names one, and nothing of
        // PulseAudio's is written to the home folder.
        return {{"WAYLAND_DISPLAY", socket_},
                {"QT_QPA_PLATFORM", "wayland"},
                {"XDG_RUNTIME_DIR", clientDir_},
                {"ASAN_OPTIONS", "detect_leaks=0"},
                {"PULSE_SERVER", "unix:" + clientDir_ + "/no-sound-server"},
                {"PULSE_COOKIE", clientDir_ + "/pulse-cookie"}};
    }

    std::optional<TClientGeometry> FindWindow(const std::string& title, std::chrono::milliseconds timeout) override {
        std::optional<TClientGeometry> found;
        WaitUntil([&] {
            const QJsonDocument tree = QJsonDocument::fromJson(QByteArray::fromStdString(Sway("-t get_tree")));
            return (found = FindNode(tree.object(), QString::fromStdString(title))).has_value();
        }, timeout);
        return found;
    }
    void Close(const std::string& title) override { Sway(Quoted("[title=\"^" + title + "$\"] kill")); }

    TCapture Capture(int left, int top, int width, int height) override {
        const std::string geometry = std::to_string(left) + "," + std::to_string(top) + " " + std::to_string(width) + "x" + std::to_string(height);
        return ReadPpm(RunCommand(ShellPrefix() + "grim -t ppm -g " + Quoted(geometry) + " - 2>/dev/null").Output, left, top)
            .value_or(TCapture{left, top, 0, 0, {}});
    }
    void SaveScreenshot(const std::string& path) override { RunCommand(ShellPrefix() + "grim -t ppm " + Quoted(path) + " 2>/dev/null"); }

    void MoveTo(int x, int y) override { Command("move " + std::to_string(x) + " " + std::to_string(y)); }
    void Press(unsigned button) override { Command("press " + std::to_string(button)); }
    void Release(unsigned button) override { Command("release " + std::to_string(button)); }
    void KeyEvent(const char* keysym, bool down) override { Command(std::string("key ") + keysym + (down ? " down" : " up")); }
    void Burst(const std::vector<std::pair<int, int>>& points, std::chrono::microseconds interval) override {
        // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) of "text" + std::string.
        std::string command = "burst ";
        command += std::to_string(interval.count());
        for (const auto& [x, y] : points) {
            command += ' ';
            command += std::to_string(x);
            command += ' ';
            command += std::to_string(y);
        }
        Command(command);
    }

    void Offer(const std::string& type, const std::string& bytes, TWriter writer) override {
        const TTemporaryFile file(bytes);
        // wl-copy stays behind as the owner until another takes the clipboard; the input client
        // has read the file by the time it answers.
        if (writer == TWriter::WlCopy)
            RunCommand(ShellPrefix() + "wl-copy -t " + Quoted(type) + " < " + Quoted(file.Path()) + " >/dev/null 2>&1");
        else
            Command("hold-clipboard " + type + (writer == TWriter::AtOnce ? " at-once " : " in-turns ") + file.Path());
    }
    // Bounded as on X: an owner that goes in the middle of a request is not waited for for ever.
    std::string ClipboardContent(const std::string& type) override {
        return RunCommand("timeout 5 env " + ShellPrefix() + "wl-paste -n -t " + Quoted(type) + " 2>/dev/null").Output;
    }
    void HoldClipboard(const std::string& type, THabit habit) override {
        Command("hold-clipboard " + type + (habit == THabit::Silent ? " silent" : habit == THabit::Trickling ? " trickle" : " flood"));
    }
    void DropClipboardOwner() override { Command("drop-clipboard"); }
    // Qt 6.4 rings no bell on Wayland, where no protocol carries one.
    std::optional<int> BellsRung() override { return std::nullopt; }

private:
    std::string Sway(const std::string& arguments) {
        return RunCommand("SWAYSOCK=" + Quoted(ipc_) + " swaymsg " + arguments + " 2>/dev/null").Output;
    }

    // The input client lives as long as the desktop: devices made after the program's window
    // were seen to lose drags.
    void StartInput() {
        int toInput[2], fromInput[2];
        if (pipe(toInput) != 0 || pipe(fromInput) != 0) throw std::runtime_error("pipe failed");
        TEnvironment environment = ClientEnvironment();
        input_ = Spawn({KRESLENIE_VIRTUAL_INPUT, std::to_string(kLogicalWidth), std::to_string(kLogicalHeight)}, environment, true,
                       toInput[0], fromInput[1]);
        close(toInput[0]);
        close(fromInput[1]);
        commands_ = fdopen(toInput[1], "w");
        answers_ = fdopen(fromInput[0], "r");
        if (ReadAnswer() != "ready") throw std::runtime_error("the virtual input client did not start");
    }
    std::string ReadAnswer() {
        char line[64] = {};
        if (!answers_ || !std::fgets(line, sizeof line, answers_)) return {};
        std::string answer(line);
        if (!answer.empty() && answer.back() == '\n') answer.pop_back();
        return answer;
    }
    // Returns once the compositor has taken the command.
    void Command(const std::string& command) {
        std::fprintf(commands_, "%s\n", command.c_str());
        std::fflush(commands_);
        if (const std::string answer = ReadAnswer(); answer != "ok") throw std::runtime_error("virtual input: '" + command + "' gave '" + answer + "'");
    }

    std::string compositorDir_, clientDir_, socket_, ipc_;
    int compositor_ = -1, input_ = -1;
    std::FILE* commands_ = nullptr;
    std::FILE* answers_ = nullptr;
};

}  // namespace

std::unique_ptr<TDesktop> StartWaylandDesktop(double scale) { return std::make_unique<TWaylandDesktop>(scale); }

}  // namespace kreslenie::e2e
