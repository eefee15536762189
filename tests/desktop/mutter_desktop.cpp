// The desktop on GNOME's compositor, a headless mutter with its own session bus and PipeWire:
// input through a remote desktop session of mutter's (mutter_control), pixels from its screen
// cast through GStreamer, the clipboard through wl-clipboard.
//
// Mutter places a window where it likes and lets no other program move it, and Qt draws its own
// frame there; this desktop's positions are shifted so that the window's client area is where
// the layout puts it on the others, (67, 31), and the area around it lies as it lies around that.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <utility>

#include "wayland_desktop.h"

namespace kreslenie::e2e {
namespace {

namespace fs = std::filesystem;

constexpr unsigned long kWindowColour = 0xFFFBF0;
constexpr int kLayoutX = 67, kLayoutY = 31;

class TMutterDesktop : public TWaylandDesktop {
public:
    TMutterDesktop() : session_("kreslenie-mutter") {
        session_.Start({"pipewire"});
        // WirePlumber, which links the screen cast to whoever reads it, needs PipeWire listening
        // when it starts.
        if (!WaitUntil([&] { return fs::exists(session_.Folder() + "/pipewire-0"); }))
            throw std::runtime_error("PipeWire did not start (is it installed?)");
        session_.Start({"wireplumber"});
        session_.Start({"mutter", "--headless", "--wayland", "--no-x11", "--wayland-display", "wayland-kreslenie", "--virtual-monitor",
                        std::to_string(kLogicalWidth) + "x" + std::to_string(kLogicalHeight)});
        const std::string socket = session_.Folder() + "/wayland-kreslenie";
        if (!WaitUntil([&] { return fs::exists(socket) && Owned("org.gnome.Mutter.ScreenCast") && Owned("org.gnome.Mutter.RemoteDesktop"); },
                       std::chrono::seconds(30)))
            throw std::runtime_error("mutter did not start (is it installed?)");
        node_ = Listening(socket, {"env", "DBUS_SESSION_BUS_ADDRESS=" + session_.BusAddress(), KRESLENIE_MUTTER_CONTROL, "Meta-0"});
    }

    // The clipboard's owners go before the compositor.
    ~TMutterDesktop() override {
        DropClipboardOwner();
        for (const int owner : owners_) Stop(owner);
    }

    // The first client area of a window's size the screen shows: mutter names no windows to
    // others. Qt may show the window before its frame, so the area is taken once it stays put.
    std::optional<TClientGeometry> FindWindow(const std::string&, std::chrono::milliseconds timeout) override {
        std::optional<std::pair<int, int>> last;
        std::optional<TClientGeometry> found;
        WaitUntil([&] {
            const std::optional<std::pair<int, int>> before = std::exchange(last, std::nullopt);
            if (!(found = FindClientArea())) return false;
            last = std::pair{shiftX_, shiftY_};
            return last == before;
        }, timeout);
        return last ? found : std::nullopt;
    }
    // As a person closes the window that has the keyboard.
    void Close(const std::string&) override { Chord({"Alt_L", "F4"}); }

    TCapture Capture(int left, int top, int width, int height) override {
        const std::optional<TCapture> screen = Screen();
        TCapture capture{left, top, 0, 0, {}};
        if (!screen) return capture;
        const int fromX = left + shiftX_, fromY = top + shiftY_;
        if (fromX < 0 || fromY < 0 || fromX + width > screen->Width || fromY + height > screen->Height) return capture;
        capture.Width = width;
        capture.Height = height;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) capture.Pixels.push_back(screen->At(fromX + x, fromY + y));
        return capture;
    }
    void SaveScreenshot(const std::string& path) override {
        if (const std::string bytes = ScreenBytes(); !bytes.empty()) std::ofstream(path, std::ios::binary) << PpmHeader() << bytes;
    }

    void MoveTo(int x, int y) override { TWaylandDesktop::MoveTo(x + shiftX_, y + shiftY_); }
    void Burst(const std::vector<std::pair<int, int>>& points, std::chrono::microseconds interval) override {
        std::vector<std::pair<int, int>> shifted;
        for (const auto& [x, y] : points) shifted.emplace_back(x + shiftX_, y + shiftY_);
        TWaylandDesktop::Burst(shifted, interval);
    }

    // Mutter has no clipboard control for another client to own the clipboard through: each
    // owner is a wl-copy of its own. One that never answers is a wl-copy that has taken the
    // clipboard and is then stopped, as a program hangs; one that sends slowly or without end
    // there is not.
    void Offer(const std::string& type, const std::string& bytes, TWriter) override { owners_.push_back(TakeClipboard(type, bytes)); }
    bool Holds(THabit habit) const override { return habit == THabit::Silent; }
    void HoldClipboard(const std::string& type, THabit habit) override {
        if (habit != THabit::Silent) throw std::runtime_error("mutter's desktop has only a silent clipboard owner");
        DropClipboardOwner();
        held_ = TakeClipboard(type, "never sent");
        kill(held_, SIGSTOP);
    }
    void DropClipboardOwner() override {
        if (held_ < 0) return;
        kill(held_, SIGKILL);
        waitpid(held_, nullptr, 0);
        held_ = -1;
    }
    std::string ClipboardContent(const std::string& type) override {
        std::string content = TWaylandDesktop::ClipboardContent(type);
        GiveTheWindowTheKeyboard();
        return content;
    }

private:
    // Where there is no clipboard control, wl-copy and wl-paste each show a surface of their own
    // to be given the keyboard. wl-copy takes the clipboard once it is given the keyboard, after
    // it has started, and only its protocol log tells when: a wl-paste asking before then could
    // take the keyboard from it. So the log is waited for, and then the offer is read back. Mutter
    // takes input apart from its answers, so a click can still move the keyboard after wl-copy
    // was given it, and mutter then refuses its clipboard: such a wl-copy is tried again.
    int TakeClipboard(const std::string& type, const std::string& bytes) {
        const TTemporaryFile offered(bytes);
        TEnvironment environment = ClientEnvironment();
        environment.push_back({"WAYLAND_DEBUG", "client"});
        for (int attempt = 0; attempt < 3; ++attempt) {
            const std::string log = session_.Folder() + "/wl-copy-" + std::to_string(++copies_) + ".log";
            const auto logged = [&] {
                std::ifstream file(log);
                const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
                return text.find(".set_selection(") != std::string::npos;
            };
            const int input = open(offered.Path().c_str(), O_RDONLY);
            const int owner = Spawn({"sh", "-c", "exec wl-copy --foreground -t \"$0\" 2>\"$1\"", type, log}, environment, false, input);
            close(input);
            const bool taken = WaitUntil(logged) &&
                               WaitUntil([&] { return TWaylandDesktop::ClipboardContent(type) == bytes; }, std::chrono::seconds(3));
            GiveTheWindowTheKeyboard();
            if (taken) return owner;
            Stop(owner);
        }
        throw std::runtime_error("wl-copy did not take the clipboard");
    }

    // A click on the window's empty strip below its controls, as a person would click.
    void GiveTheWindowTheKeyboard() { Click(1, kLayoutX + 5, kLayoutY + 445); }

    bool Owned(const char* name) const {
        return RunCommand("DBUS_SESSION_BUS_ADDRESS=" + Quoted(session_.BusAddress()) +
                          " dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner string:" + name +
                          " 2>/dev/null")
                   .Output.find("boolean true") != std::string::npos;
    }

    // The screen's pixels, three bytes each, row by row, from one picture of the screen cast;
    // empty if none came.
    std::string ScreenBytes() const {
        std::string bytes = RunCommand("env XDG_RUNTIME_DIR=" + Quoted(session_.Folder()) + " GST_REGISTRY=" + Quoted(session_.Folder() + "/gstreamer.bin") +
                                       " timeout 10 gst-launch-1.0 -q pipewiresrc path=" + node_ +
                                       " num-buffers=1 ! videoconvert ! video/x-raw,format=RGB ! fdsink 2>/dev/null")
                                .Output;
        return bytes.size() == std::size_t(kLogicalWidth) * kLogicalHeight * 3 ? bytes : std::string();
    }
    static std::string PpmHeader() { return "P6 " + std::to_string(kLogicalWidth) + " " + std::to_string(kLogicalHeight) + " 255\n"; }
    std::optional<TCapture> Screen() const {
        const std::string bytes = ScreenBytes();
        return bytes.empty() ? std::nullopt : ReadPpm(PpmHeader() + bytes, 0, 0);
    }

    // The client area starts where the window's colour does, with none left of it or above it,
    // and runs right along its top row and down its left column.
    std::optional<TClientGeometry> FindClientArea() {
        const std::optional<TCapture> screen = Screen();
        if (!screen) return std::nullopt;
        const auto window = [&](int x, int y) { return x >= 0 && y >= 0 && x < screen->Width && y < screen->Height && screen->At(x, y) == kWindowColour; };
        for (int y = 0; y < screen->Height; ++y)
            for (int x = 0; x < screen->Width; ++x) {
                if (!window(x, y) || window(x - 1, y) || window(x, y - 1)) continue;
                int width = 0, height = 0;
                while (window(x + width, y)) ++width;
                while (window(x, y + height)) ++height;
                if (width < 400 || height < 300) continue;
                shiftX_ = x - kLayoutX;
                shiftY_ = y - kLayoutY;
                return TClientGeometry{kLayoutX, kLayoutY, width, height};
            }
        return std::nullopt;
    }

    TCompositorSession session_;
    std::string node_;
    int shiftX_ = 0, shiftY_ = 0;
    // The clipboard's owners: those that offer, each ending once another takes the clipboard,
    // and the one held silent.
    std::vector<int> owners_;
    int held_ = -1, copies_ = 0;
};

}  // namespace

std::unique_ptr<TDesktop> StartMutterDesktop() { return std::make_unique<TMutterDesktop>(); }

}  // namespace kreslenie::e2e
