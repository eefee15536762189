#pragma once

#include <chrono>
#include <string>
#include <vector>

#include <X11/Xlib.h>

#include "session.h"

namespace kreslenie::e2e {

// An Xvfb server on the first free display of the tests' range (KRESLENIE_TEST_DISPLAYS, else
// 1000 to 1999), locked as X servers lock theirs, its screen `depth` bits a pixel, stopped when
// this goes.
class TXServer {
public:
    explicit TXServer(int depth = 24);
    ~TXServer();
    TXServer(const TXServer&) = delete;
    TXServer& operator=(const TXServer&) = delete;

    const std::string& Name() const { return name_; }  // ":N"
    Display* Connection() const { return display_; }
    // What a Qt program needs to show its windows here, a private runtime folder included.
    TEnvironment ClientEnvironment() const;

private:
    int pid_ = -1;
    std::string name_;
    Display* display_ = nullptr;
    std::string runtimeDir_;
};

// Input and pixels through the X server, as a user and a screenshot would see them.
class TScreen : public TInput {
public:
    explicit TScreen(Display* display);

    // The top-level window titled `title`, once it is mapped.
    Window FindWindow(const std::string& title, std::chrono::milliseconds timeout);
    TClientGeometry Geometry(Window window);
    // The class half of the window's WM_CLASS, which docks match with a desktop entry.
    std::string WindowClass(Window window);
    // The side of each icon in the window's _NET_WM_ICON, in the order given (-1 where not square).
    std::vector<int> IconSizes(Window window);
    // 0xRRGGBB, screen coordinates; a screen of fewer bits a channel gives each channel's bits
    // repeated down to eight, one of more its highest eight.
    unsigned long Pixel(int x, int y);
    TCapture Capture(int left, int top, int width, int height);
    // Saves the whole screen as a PPM picture, for a person to look at.
    void SaveScreenshot(const std::string& path);

    void MoveTo(int x, int y) override;
    void Press(unsigned button) override;
    void Release(unsigned button) override;
    void KeyEvent(const char* keysym, bool down) override;
    void Burst(const std::vector<std::pair<int, int>>& points, std::chrono::microseconds interval) override;
    void Close(Window window);  // what a window manager's close button sends

private:
    void Sync();
    unsigned long Rgb(unsigned long pixel) const;
    Display* display_;
    unsigned long masks_[3];
};

}  // namespace kreslenie::e2e
