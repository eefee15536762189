#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "session.h"

namespace kreslenie::e2e {

enum class EPlatform { X, Wayland };
const char* PlatformName(EPlatform platform);
// Which compositor a Wayland desktop runs: wlroots' sway, KDE's KWin or GNOME's mutter.
enum class ECompositor { Sway, KWin, Mutter };
const char* CompositorName(ECompositor compositor);  // "sway", "KWin", "mutter"

// A desktop of the tests' own, started and stopped with this object: a display server, input
// given as a person gives it, the screen read back, and the clipboard as another client uses it.
// Positions are in the screen's logical pixels; on a scaled Wayland output a capture holds
// `scale` captured pixels per logical one.
class TDesktop : public TInput {
public:
    virtual EPlatform Platform() const = 0;
    // What a Qt program needs in its environment to show its windows here.
    virtual TEnvironment ClientEnvironment() const = 0;
    // The same, as the start of a shell command.
    std::string ShellPrefix() const;

    // Where the top-level window titled `title` is, once it shows.
    virtual std::optional<TClientGeometry> FindWindow(const std::string& title, std::chrono::milliseconds timeout) = 0;
    // Asks that window to close, as its close button would.
    virtual void Close(const std::string& title) = 0;

    virtual TCapture Capture(int left, int top, int width, int height) = 0;
    unsigned long Pixel(int x, int y);
    // The whole screen as a PPM picture, for a person to look at.
    virtual void SaveScreenshot(const std::string& path) = 0;

    // Who sends an offer to a Wayland reader's pipe: wl-copy, or an owner that writes as Qt 5's
    // programs do (everything in one blocking write) or as GTK's do (from a non-blocking end, a
    // piece whenever there is room). On X every owner answers through the server alike.
    enum class TWriter { WlCopy, AtOnce, InTurns };
    // Another client owns the clipboard, offering `bytes` as `type`.
    virtual void Offer(const std::string& type, const std::string& bytes, TWriter writer = TWriter::WlCopy) = 0;
    // What the clipboard's owner gives as `type`; empty if nothing.
    virtual std::string ClipboardContent(const std::string& type) = 0;
    // Another client owns the clipboard, says it has `type`, and, asked for it, sends nothing,
    // two bytes a second without end, or 500 MiB as fast as they are taken.
    enum class THabit { Silent, Trickling, Flooding };
    virtual void HoldClipboard(const std::string& type, THabit habit) = 0;
    // Whether this desktop has an owner of that habit.
    virtual bool Holds(THabit) const { return true; }
    // The owner that HoldClipboard made goes, as a program that ends, in the middle of whatever
    // it was sending.
    virtual void DropClipboardOwner() = 0;

    // How often a program has rung the bell since the desktop started, where the display
    // server tells (X does, through XKB).
    virtual std::optional<int> BellsRung() = 0;
};

// `depth` is the X screen's bits a pixel (Wayland's are the compositor's own); `scale` is sway's
// and KWin's output scale.
std::unique_ptr<TDesktop> StartDesktop(EPlatform platform, double scale = 1, int depth = 24, ECompositor compositor = ECompositor::Sway);
// An Xvfb server of 1280 × 1024 and `depth` bits a pixel, with no window manager.
std::unique_ptr<TDesktop> StartXDesktop(int depth = 24);
// A headless sway of 1280 × 1024 logical pixels at `scale`, with a virtual pointer and keyboard.
std::unique_ptr<TDesktop> StartWaylandDesktop(double scale);
// A virtual KWin of 1280 × 1024 logical pixels at `scale`, with fake input, on a session bus of
// its own.
std::unique_ptr<TDesktop> StartKWinDesktop(double scale);
// A headless mutter with one virtual monitor of 1280 × 1024, input through its remote desktop
// session and pictures from its screen cast, on a session bus and PipeWire of its own.
std::unique_ptr<TDesktop> StartMutterDesktop();

// A file in the temporary folder, removed when this goes.
class TTemporaryFile {
public:
    explicit TTemporaryFile(const std::string& bytes);
    ~TTemporaryFile();
    TTemporaryFile(const TTemporaryFile&) = delete;
    TTemporaryFile& operator=(const TTemporaryFile&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// Reads a binary PPM picture (P6, 8 bits a channel).
std::optional<TCapture> ReadPpm(const std::string& bytes, int left, int top);

}  // namespace kreslenie::e2e
