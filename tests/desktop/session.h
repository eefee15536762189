#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace kreslenie::e2e {

struct TClientGeometry {
    int X, Y, Width, Height;
};

// A block of the screen read back at once. Left and Top are where it starts on the screen;
// at a scaled output each logical pixel is several captured ones, so At() reads by captured pixel.
struct TCapture {
    int Left, Top, Width, Height;
    std::vector<unsigned long> Pixels;  // 0xRRGGBB, row by row
    unsigned long At(int column, int row) const { return Pixels[std::size_t(row * Width + column)]; }
    unsigned long Pixel(int x, int y) const { return At(x - Left, y - Top); }
    int Count(unsigned long pixel) const;
};

// Input as a person gives it; each display server says how a move, a button and a key get there,
// and each returns once the server has taken it.
class TInput {
public:
    virtual ~TInput() = default;
    virtual void MoveTo(int x, int y) = 0;
    virtual void Press(unsigned button) = 0;  // X's numbers: 1 left, 2 middle, 3 right
    virtual void Release(unsigned button) = 0;
    virtual void KeyEvent(const char* keysym, bool down) = 0;  // an X keysym name
    // Moves the pointer through `points` as a quick hand does: all at once when `interval` is
    // zero, else one every `interval`. Returns once the server has taken them all.
    virtual void Burst(const std::vector<std::pair<int, int>>& points, std::chrono::microseconds interval) = 0;

    void Drag(unsigned button, int fromX, int fromY, int toX, int toY, int steps = 12);
    void Click(unsigned button, int x, int y);
    void Key(const char* keysym) { Chord({keysym}); }
    // Keys held down together, pressed in order and released the other way round.
    void Chord(std::initializer_list<const char*> keysyms);
};

using TEnvironment = std::vector<std::pair<std::string, std::string>>;

// Starts `arguments` with `environment` added to this process's own. The child's standard error
// goes to /dev/null unless `keepErrors`, and to `errors` where that is not negative; `input` and
// `output`, where not negative, become its standard input and output; `addressSpace`, where not
// zero, limits its address space in bytes. Gives the child's process id.
int Spawn(const std::vector<std::string>& arguments, const TEnvironment& environment, bool keepErrors = false, int input = -1,
          int output = -1, std::size_t addressSpace = 0, int errors = -1);

// Runs a shell command; what it wrote to its standard output and how it ended (as from pclose).
struct TCommandResult {
    std::string Output;
    int ExitStatus = -1;  // not "Status": Xlib defines that name
};
TCommandResult RunCommand(const std::string& command);
// The words that start a shell command with `environment`: NAME='value' for each.
std::string ShellPrefix(const TEnvironment& environment);

// Polls until `done` holds; false on timeout.
bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::seconds(10));

// Ends a child started by Spawn: SIGTERM, then SIGKILL after `grace`.
void Stop(int pid, std::chrono::milliseconds grace = std::chrono::seconds(2));

// A program started with its own environment (and, where not zero, a limit on its address
// space); Wait() gives its exit code. What it writes to its standard error goes to ours, and
// Said() gives all of it so far.
class TProgram {
public:
    TProgram(const TEnvironment& environment, std::vector<std::string> command, std::size_t addressSpace = 0);
    ~TProgram();
    TProgram(const TProgram&) = delete;
    TProgram& operator=(const TProgram&) = delete;
    std::optional<int> Wait(std::chrono::milliseconds timeout);
    int Pid() const { return pid_; }
    std::string Said() const;

private:
    // Passes the program's errors on as they come, keeping a copy; it stops when asked even
    // where a child of the program still holds the pipe.
    void Relay(std::stop_token stop, int errors);

    int pid_ = -1;
    mutable std::mutex saidMutex_;
    std::string said_;
    std::jthread relay_;
};

}  // namespace kreslenie::e2e
