#pragma once

#include <chrono>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include <X11/Xlib.h>

namespace kreslenie::e2e {

// An Xvfb server on a display number it picks itself, stopped when this goes.
class TXServer {
public:
    TXServer();
    ~TXServer();
    TXServer(const TXServer&) = delete;
    TXServer& operator=(const TXServer&) = delete;

    const std::string& Name() const { return name_; }  // ":N"
    Display* Connection() const { return display_; }

private:
    int pid_ = -1;
    std::string name_;
    Display* display_ = nullptr;
};

// A program started on the server; Wait() gives its exit code.
class TProgram {
public:
    TProgram(const TXServer& server, const std::string& binary);
    ~TProgram();
    std::optional<int> Wait(std::chrono::milliseconds timeout);

private:
    int pid_ = -1;
    std::string runtimeDir_;
};

struct TClientGeometry {
    int X, Y, Width, Height;
};

// A block of the screen read back at once.
struct TCapture {
    int Left, Top, Width, Height;
    std::vector<unsigned long> Pixels;  // 0xRRGGBB, row by row
    unsigned long Pixel(int x, int y) const { return Pixels[std::size_t((y - Top) * Width + (x - Left))]; }
    int Count(unsigned long pixel) const;
};

// Input and pixels through the X server, as a user and a screenshot would see them.
class TScreen {
public:
    explicit TScreen(Display* display) : display_(display) {}

    // The top-level window titled `title`, once it is mapped.
    Window FindWindow(const std::string& title, std::chrono::milliseconds timeout);
    TClientGeometry Geometry(Window window);
    unsigned long Pixel(int x, int y);  // 0xRRGGBB, screen coordinates
    TCapture Capture(int left, int top, int width, int height);
    // Saves the whole screen as a PPM picture, for a person to look at.
    void SaveScreenshot(const std::string& path);

    void MoveTo(int x, int y);
    void Press(unsigned button);
    void Release(unsigned button);
    void Drag(unsigned button, int fromX, int fromY, int toX, int toY, int steps = 12);
    void Click(unsigned button, int x, int y);
    void Key(const char* keysym) { Chord({keysym}); }
    // Keys held down together, pressed in order and released the other way round.
    void Chord(std::initializer_list<const char*> keysyms);
    void Close(Window window);  // what a window manager's close button sends

private:
    void Sync();
    Display* display_;
};

// Runs a shell command; what it wrote to its standard output and how it ended (as from pclose).
struct TCommandResult {
    std::string Output;
    int ExitStatus = -1;  // not "Status": Xlib defines that name
};
TCommandResult RunCommand(const std::string& command);

// Polls until `done` holds; false on timeout.
bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::seconds(10));

}  // namespace kreslenie::e2e
