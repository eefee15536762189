// The desktop on Xvfb: input through XTest, pixels read from the root window, the clipboard
// through xclip, as any other X client would use it.
#include <X11/XKBlib.h>
#include <X11/Xatom.h>

#include <vector>

#include "desktop.h"
#include "x_clipboard_owner_process.h"
#include "x_session.h"

namespace kreslenie::e2e {
namespace {

class TXDesktop : public TDesktop {
public:
    explicit TXDesktop(int depth) : server_(depth) {
        int opcode = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
        if (XkbQueryExtension(server_.Connection(), &opcode, &xkbEvents_, &error, &major, &minor))
            XkbSelectEvents(server_.Connection(), XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask);
    }
    ~TXDesktop() override {
        for (const Window owner : silentOwners_) XDestroyWindow(server_.Connection(), owner);
    }

    EPlatform Platform() const override { return EPlatform::X; }
    TEnvironment ClientEnvironment() const override { return server_.ClientEnvironment(); }

    std::optional<TClientGeometry> FindWindow(const std::string& title, std::chrono::milliseconds timeout) override {
        const Window window = screen_.FindWindow(title, timeout);
        if (window == 0) return std::nullopt;
        return screen_.Geometry(window);
    }
    void Close(const std::string& title) override {
        if (const Window window = screen_.FindWindow(title, std::chrono::milliseconds(0))) screen_.Close(window);
    }

    TCapture Capture(int left, int top, int width, int height) override { return screen_.Capture(left, top, width, height); }
    void SaveScreenshot(const std::string& path) override { screen_.SaveScreenshot(path); }

    void MoveTo(int x, int y) override { screen_.MoveTo(x, y); }
    void Press(unsigned button) override { screen_.Press(button); }
    void Release(unsigned button) override { screen_.Release(button); }
    void KeyEvent(const char* keysym, bool down) override { screen_.KeyEvent(keysym, down); }
    void Burst(const std::vector<std::pair<int, int>>& points, std::chrono::microseconds interval) override { screen_.Burst(points, interval); }

    void Offer(const std::string& type, const std::string& bytes, TWriter) override {
        const TTemporaryFile file(bytes);
        // xclip stays behind as the owner until another takes the clipboard.
        RunCommand(Xclip() + "-t '" + type + "' -i '" + file.Path() + "' >/dev/null 2>&1");
    }
    // xclip waits for ever on an owner that goes in the middle of a request, as one does when
    // another takes the clipboard just then: each read is bounded, and the callers ask again.
    std::string ClipboardContent(const std::string& type) override {
        return RunCommand("timeout 5 env " + Xclip() + "-t '" + type + "' -o 2>/dev/null").Output;
    }
    // Silent: a window that owns the clipboard and answers no request, not even for the list of
    // types. Else an owner of its own, that answers as it is told.
    void HoldClipboard(const std::string& type, THabit habit) override {
        if (habit != THabit::Silent) {
            owner_.emplace(ClientEnvironment(), habit == THabit::Trickling ? std::vector<std::string>{"trickle", type, "500"}
                                                                            : std::vector<std::string>{"flood", type, "500"});
            return;
        }
        Display* display = server_.Connection();
        const Window owner = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
        XSetSelectionOwner(display, XInternAtom(display, "CLIPBOARD", False), owner, CurrentTime);
        XSync(display, False);
        silentOwners_.push_back(owner);
    }
    void DropClipboardOwner() override {
        owner_.reset();
        for (const Window owner : silentOwners_) XDestroyWindow(server_.Connection(), owner);
        silentOwners_.clear();
        XSync(server_.Connection(), False);
    }

    std::optional<int> BellsRung() override {
        Display* display = server_.Connection();
        XSync(display, False);
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == xkbEvents_ && reinterpret_cast<const XkbAnyEvent&>(event).xkb_type == XkbBellNotify) ++bells_;
        }
        return bells_;
    }

private:
    std::string Xclip() const { return "DISPLAY=" + server_.Name() + " xclip -selection clipboard "; }

    TXServer server_;
    TScreen screen_{server_.Connection()};
    std::vector<Window> silentOwners_;
    std::optional<TXClipboardOwner> owner_;
    int xkbEvents_ = -1;
    int bells_ = 0;
};

}  // namespace

std::unique_ptr<TDesktop> StartXDesktop(int depth) { return std::make_unique<TXDesktop>(depth); }

}  // namespace kreslenie::e2e
