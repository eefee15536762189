// How much of the screen the real program sends at each mouse move, against how much of it
// changed. The program runs under its own Xvfb and is driven through XTest; the X DAMAGE
// extension reports every rectangle it draws into its window, and the drawing area is read
// back before and after each move to count the pixels that really changed. Prints, for each
// kind of move, the pixels sent, the pixels changed and their ratio.   usage: damage_bench [moves]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "damage_meter.h"
#include "x_session.h"

namespace {

using namespace kreslenie::e2e;
using namespace std::chrono_literals;

constexpr int kWindowX = 67, kWindowY = 31, kAreaX = kWindowX + 24, kAreaY = kWindowY + 16;

struct TScreenPoint {
    int X, Y;
};
constexpr TScreenPoint Centre(int left, int top, int width, int height) {
    return {kWindowX + left + width / 2, kWindowY + top + height / 2};
}
constexpr TScreenPoint kPero = Centre(480, 248, 72, 32), kObdlznik = Centre(480, 280, 72, 32),
                       kCiara = Centre(480, 312, 72, 32), kElipsa = Centre(480, 344, 72, 32),
                       kZmaz = Centre(768, 152, 115, 36), kTrackBar = Centre(768, 64, 115, 43);

struct TCase {
    const char* Name;
    TScreenPoint Tool;
    int Width;  // the pen width the track bar is set to: 15 by the start, 50 by End
    TScreenPoint Anchor, From, Step;  // in the drawing area; each move goes one Step on
};

void Click(TScreen& screen, TScreenPoint point) { screen.Click(1, point.X, point.Y); }

long Changed(const TCapture& before, const TCapture& after) {
    long changed = 0;
    for (std::size_t i = 0; i < before.Pixels.size(); ++i) changed += before.Pixels[i] != after.Pixels[i];
    return changed;
}

void Measure(TScreen& screen, kreslenie::bench::TDamageMeter& meter, const TCase& c, int moves) {
    Click(screen, kZmaz);
    Click(screen, c.Tool);
    screen.MoveTo(kTrackBar.X, kTrackBar.Y);
    screen.Click(1, kTrackBar.X, kTrackBar.Y);
    screen.Key(c.Width == 50 ? "End" : "Home");
    screen.MoveTo(kAreaX + c.Anchor.X, kAreaY + c.Anchor.Y);
    screen.Press(1);
    screen.MoveTo(kAreaX + c.From.X, kAreaY + c.From.Y);
    meter.Take();
    long sent = 0, changed = 0;
    TScreenPoint at = c.From;
    for (int move = 0; move < moves; ++move) {
        const TCapture before = screen.Capture(kAreaX, kAreaY, 441, 392);
        at = {at.X + c.Step.X, at.Y + c.Step.Y};
        screen.MoveTo(kAreaX + at.X, kAreaY + at.Y);
        sent += meter.Take().Pixels;
        changed += Changed(before, screen.Capture(kAreaX, kAreaY, 441, 392));
    }
    screen.Release(1);
    meter.Take();
    std::printf("%-36s %10ld %10ld %8.2f\n", c.Name, sent, changed, changed > 0 ? double(sent) / double(changed) : 0.0);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    const int moves = argc > 1 ? std::atoi(argv[1]) : 20;
    TXServer server;
    TScreen screen(server.Connection());
    TProgram program(server.ClientEnvironment(), {KRESLENIE_BINARY});
    const Window window = screen.FindWindow("Kreslenie", 20s);
    if (!window || !WaitUntil([&] { return screen.Pixel(kAreaX + 5, kAreaY + 5) == 0xFFFFFF; })) {
        std::fprintf(stderr, "damage_bench: the window did not appear\n");
        return 1;
    }
    const TCase cases[] = {
        {"large rectangle preview, 1 px moves", kObdlznik, 15, {20, 20}, {400, 350}, {1, 0}},
        {"large ellipse preview, 1 px moves", kElipsa, 15, {20, 20}, {400, 350}, {1, 0}},
        {"line preview, 1 px moves", kCiara, 15, {20, 20}, {400, 350}, {1, 0}},
        {"freehand segment, pen 15", kPero, 15, {100, 100}, {110, 105}, {3, 2}},
        {"freehand segment, pen 50", kPero, 50, {100, 100}, {110, 105}, {3, 2}},
    };
    std::printf("%-36s %10s %10s %8s   (%d moves each)\n", "move", "sent", "changed", "ratio", moves);
    {
        kreslenie::bench::TDamageMeter meter(server.Connection(), window);
        for (const TCase& c : cases) Measure(screen, meter, c, moves);
    }
    screen.Close(window);
    program.Wait(10s);
}
