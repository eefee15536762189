/*
 * Starts an Xvfb for the tests and drives it as a client: input goes in through XTest, and
 * windows, properties and pixels are read back over the same connection. TXServer forks the
 * server, waits until the child holds the display's lock, then opens the connection. TScreen only
 * borrows that connection, so the server has to outlive it. Each input method ends with a round
 * trip, so the server has processed the input by the time it returns.
 */
#include "x_session.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <filesystem>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <thread>
#include <sys/wait.h>
#include <unistd.h>

namespace kreslenie::e2e {

namespace {

// The display numbers the tests' X servers may take: KRESLENIE_TEST_DISPLAYS ("FIRST-LAST"), or
// 1000 to 1999, away from the numbers desktops and xvfb-run take first.
std::pair<int, int> TestDisplays() {
    int first = 1000, last = 1999;
    // Both ends belong to the range: "5-5" is one display, while "20-10" or a lone "20" throws.
    if (const char* range = std::getenv("KRESLENIE_TEST_DISPLAYS");
        range && (std::sscanf(range, "%d-%d", &first, &last) != 2 || first < 0 || last < first))
        throw std::runtime_error(std::string("KRESLENIE_TEST_DISPLAYS should be FIRST-LAST, not ") + range);
    return {first, last};
}

// The process that holds display `number`'s lock, as X servers write it; -1 if none does.
int LockHolder(int number) {
    std::FILE* lock = std::fopen(("/tmp/.X" + std::to_string(number) + "-lock").c_str(), "r");
    if (!lock) return -1;
    int pid = -1;
    if (std::fscanf(lock, "%d", &pid) != 1) pid = -1;
    std::fclose(lock);
    return pid;
}

}  // namespace

// The server takes the display's lock as X servers do, so that no other server, ours or another
// program's, can take a display it holds; one that finds its display taken ends, and the next
// number is tried.
TXServer::TXServer(int depth) {
    const auto [first, last] = TestDisplays();
    const int count = last - first + 1;
    const std::string screen = "1280x1024x" + std::to_string(depth);
    // The pid picks the first number, which spreads out test programs that run side by side: in
    // the default range pid 4321 starts at 1321, wraps from 1999 to 1000 and tries each number at
    // most once.
    for (int tried = 0, next = int(getpid() % count); tried < count && !display_; ++tried, next = (next + 1) % count) {
        const std::string number = std::to_string(first + next);
        if (LockHolder(first + next) != -1 || std::filesystem::exists("/tmp/.X11-unix/X" + number)) continue;
        pid_ = fork();
        if (pid_ == 0) {
            // The child leaves through _exit, since exit would run handlers and flush buffers
            // copied from the parent. 127 tells the parent that Xvfb could not be run.
            if (!freopen("/dev/null", "w", stderr)) _exit(127);
            execlp("Xvfb", "Xvfb", (":" + number).c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp", "-noreset",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        bool ended = false;
        // Ends when the child has exited or the connection is open. The lock has to name our child
        // first: another server may have taken the number since the check above, and connecting
        // would then reach that one. XOpenDisplay can fail while the server is still coming up, so
        // it is tried again.
        WaitUntil([&] {
            if (waitpid(pid_, &status, WNOHANG) == pid_) return ended = true;
            if (LockHolder(first + next) != pid_) return false;
            return (display_ = XOpenDisplay((":" + number).c_str())) != nullptr;
        });
        if (ended && WIFEXITED(status) && WEXITSTATUS(status) == 127) throw std::runtime_error("Xvfb did not start (is it installed?)");
        if (!display_) {
            // A child that ended was already reaped by waitpid, and its pid may belong to another
            // process by now, so only one still running is stopped.
            if (!ended) Stop(pid_);
            pid_ = -1;
            continue;
        }
        name_ = ":" + number;
    }
    if (!display_) throw std::runtime_error("no free X display from " + std::to_string(first) + " to " + std::to_string(last));
    // Qt wants a private runtime folder; without one it warns on every start.
    char runtime[] = "/tmp/kreslenie-x-XXXXXX";
    // mkdtemp writes the name into the array and opens the folder to its owner only. If it fails,
    // runtimeDir_ stays empty and the destructor removes nothing.
    if (mkdtemp(runtime)) runtimeDir_ = runtime;
}

TXServer::~TXServer() {
    // Closed before the server stops, because Xlib's default handler ends the whole program when
    // it finds a connection broken.
    if (display_) XCloseDisplay(display_);
    Stop(pid_);
    if (!runtimeDir_.empty()) std::filesystem::remove_all(runtimeDir_);
}

TEnvironment TXServer::ClientEnvironment() const {
    return {{"DISPLAY", name_}, {"QT_QPA_PLATFORM", "xcb"}, {"XDG_RUNTIME_DIR", runtimeDir_}};
}

Window TScreen::FindWindow(const std::string& title, std::chrono::milliseconds timeout) {
    Window found = 0;
    WaitUntil(
        [&] {
            Window root, parent, *children = nullptr;
            unsigned count = 0;
            // Asks for the root's direct children only, and anew on each round, so a window that
            // appears or is mapped during the wait is found. The title has to match exactly.
            XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count);
            for (unsigned i = 0; i < count && !found; ++i) {
                char* name = nullptr;
                XWindowAttributes attributes;
                if (XFetchName(display_, children[i], &name) && name && title == name &&
                    XGetWindowAttributes(display_, children[i], &attributes) && attributes.map_state == IsViewable)
                    found = children[i];
                if (name) XFree(name);
            }
            if (children) XFree(children);
            return found != 0;
        },
        timeout);
    return found;
}

TClientGeometry TScreen::Geometry(Window window) {
    XWindowAttributes attributes;
    XGetWindowAttributes(display_, window, &attributes);
    int x = 0, y = 0;
    Window child;
    // The attributes give a position relative to the parent; translating the window's own origin
    // gives screen coordinates, inside any border.
    XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
    return {x, y, attributes.width, attributes.height};
}

std::string TScreen::WindowClass(Window window) {
    XClassHint hint{};
    if (!XGetClassHint(display_, window, &hint)) return {};
    const std::string name = hint.res_class ? hint.res_class : "";
    XFree(hint.res_name);
    XFree(hint.res_class);
    return name;
}

std::vector<int> TScreen::IconSizes(Window window) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<int> sizes;
    if (XGetWindowProperty(display_, window, XInternAtom(display_, "_NET_WM_ICON", False), 0, 1 << 20, False, XA_CARDINAL,
                           &type, &format, &count, &after, &data) != Success)
        return sizes;
    // Width, height, then that many pixels, one icon after another (32-bit items come as longs).
    const auto* items = reinterpret_cast<const unsigned long*>(data);
    // Icons of 16 and 32 pixels a side take 2 + 256 and 2 + 1024 items, so `at` goes 0, 258, 1284
    // and the sizes are 16, 32. A missing property has format 0 and gives an empty list.
    for (unsigned long at = 0; format == 32 && at + 2 <= count;) {
        const unsigned long width = items[at], height = items[at + 1];
        // Checking each side against count first keeps the product from overflowing; an icon cut
        // short ends the list.
        if (width > count || height > count || width * height > count - at - 2) break;
        sizes.push_back(width == height ? int(width) : -1);
        at += 2 + width * height;
    }
    if (data) XFree(data);
    return sizes;
}

TScreen::TScreen(Display* display) : display_(display) {
    const Visual* visual = DefaultVisual(display, DefaultScreen(display));
    masks_[0] = visual->red_mask, masks_[1] = visual->green_mask, masks_[2] = visual->blue_mask;
}

unsigned long TScreen::Rgb(unsigned long pixel) const {
    unsigned long rgb = 0;
    for (const unsigned long mask : masks_) {
        const int shift = __builtin_ctzl(mask), bits = __builtin_popcountl(mask);
        const unsigned long value = (pixel & mask) >> shift;
        // A narrow channel is repeated downwards until eight bits are full: five bits 10110 (22)
        // give 176, then 176 >> 5 = 5 fills the rest, 181 in all, and 31 becomes 255. With ten
        // bits the lowest two are dropped.
        unsigned long eight = bits >= 8 ? value >> (bits - 8) : 0;
        for (int filled = 0; bits < 8 && filled < 8; filled += bits) eight |= value << (8 - bits) >> filled;
        rgb = rgb << 8 | (eight & 0xFF);
    }
    return rgb;
}

unsigned long TScreen::Pixel(int x, int y) {
    XImage* image = XGetImage(display_, DefaultRootWindow(display_), x, y, 1, 1, AllPlanes, ZPixmap);
    // No colour can equal this value, as Rgb stays within 24 bits.
    if (!image) return ~0ul;
    const unsigned long pixel = Rgb(XGetPixel(image, 0, 0));
    XDestroyImage(image);
    return pixel;
}

TCapture TScreen::Capture(int left, int top, int width, int height) {
    TCapture capture{left, top, width, height, {}};
    XImage* image = XGetImage(display_, DefaultRootWindow(display_), left, top, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
    // The size stays set on failure, so only empty Pixels show that nothing was read. Otherwise
    // pixel (x, y) is at y * width + x.
    if (!image) return capture;
    capture.Pixels.reserve(std::size_t(width * height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) capture.Pixels.push_back(Rgb(XGetPixel(image, x, y)));
    XDestroyImage(image);
    return capture;
}

void TScreen::SaveScreenshot(const std::string& path) {
    XWindowAttributes root;
    XGetWindowAttributes(display_, DefaultRootWindow(display_), &root);
    const TCapture screen = Capture(0, 0, root.width, root.height);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return;
    std::fprintf(file, "P6\n%d %d\n255\n", screen.Width, screen.Height);
    for (const unsigned long pixel : screen.Pixels) {
        const unsigned char rgb[3] = {static_cast<unsigned char>(pixel >> 16), static_cast<unsigned char>(pixel >> 8),
                                      static_cast<unsigned char>(pixel)};
        std::fwrite(rgb, 1, 3, file);
    }
    std::fclose(file);
}

// False keeps the events already queued, which other users of this connection, such as the
// desktop's bell count, still have to read.
void TScreen::Sync() { XSync(display_, False); }

void TScreen::MoveTo(int x, int y) {
    XTestFakeMotionEvent(display_, DefaultScreen(display_), x, y, CurrentTime);
    Sync();
    // The round trip vouches for the server only; the pause leaves the client some time to handle
    // the motion before the next input.
    std::this_thread::sleep_for(std::chrono::milliseconds(15));
}

void TScreen::Burst(const std::vector<std::pair<int, int>>& points, std::chrono::microseconds interval) {
    for (const auto& [x, y] : points) {
        XTestFakeMotionEvent(display_, DefaultScreen(display_), x, y, CurrentTime);
        // A flush sends each point at once without waiting for a reply, so the interval alone sets
        // the pace; the one round trip comes after the last point.
        XFlush(display_);
        if (interval.count() > 0) std::this_thread::sleep_for(interval);
    }
    Sync();
}

void TScreen::Press(unsigned button) {
    XTestFakeButtonEvent(display_, button, True, CurrentTime);
    Sync();
    std::this_thread::sleep_for(std::chrono::milliseconds(15));
}

void TScreen::Release(unsigned button) {
    XTestFakeButtonEvent(display_, button, False, CurrentTime);
    Sync();
    std::this_thread::sleep_for(std::chrono::milliseconds(15));
}

void TScreen::KeyEvent(const char* keysym, bool down) {
    // Only the key is pressed, not its modifiers: "a" and "A" usually share a keycode, so the
    // caller holds Shift itself.
    XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, XStringToKeysym(keysym)), down, CurrentTime);
    Sync();
}

void TScreen::Close(Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With no event mask the message goes to the client that created the window. It is a request,
    // so the window may still be there on return.
    XSendEvent(display_, window, False, NoEventMask, &event);
    Sync();
}

}  // namespace kreslenie::e2e
