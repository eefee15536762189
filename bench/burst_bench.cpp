// A fast freehand stroke in the real program: 400 positions on a circle, with the button held,
// sent all at once and at 1 kHz, on Xvfb (through XTest) and on a headless sway (through the
// virtual pointer). Prints how many of the positions lie on the stroke, and on X how many times
// the window was drawn for them (X DAMAGE) and how long from the first position to the last
// drawing. Each program given is measured in turn, in the same run.   usage: burst_bench [program…]
#include <cmath>
#include <cstdio>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "damage_meter.h"
#include "desktop.h"
#include "x_session.h"

namespace {

using namespace kreslenie::e2e;
using namespace std::chrono_literals;

constexpr int kWindowX = 67, kWindowY = 31, kAreaX = kWindowX + 24, kAreaY = kWindowY + 16;
constexpr int kPositions = 400;

std::vector<std::pair<int, int>> Circle() {
    std::vector<std::pair<int, int>> points;
    for (int i = 0; i <= kPositions; ++i) {
        const double angle = 2 * M_PI * i / kPositions;
        points.emplace_back(kAreaX + 220 + int(std::lround(150 * std::cos(angle))), kAreaY + 196 + int(std::lround(150 * std::sin(angle))));
    }
    return points;
}

double OnTheStroke(const TCapture& area, const std::vector<std::pair<int, int>>& points) {
    int on = 0;
    for (const auto& [x, y] : points) on += area.Pixel(x, y) == 0x000000;
    return 100.0 * on / double(points.size());
}

// One stroke on a fresh white area: the freehand tool is the one the program starts with.
template <class Input>
void Stroke(Input& input, const std::vector<std::pair<int, int>>& points, std::chrono::microseconds interval) {
    input.MoveTo(kWindowX + 768 + 57, kWindowY + 152 + 18);  // zmaz
    input.Press(1);
    input.Release(1);
    input.MoveTo(points.front().first, points.front().second);
    input.Press(1);
    input.Burst(points, interval);
    input.Release(1);
}

void OnX(const std::string& binary, std::chrono::microseconds interval) {
    TXServer server;
    TScreen screen(server.Connection());
    TProgram program(server.ClientEnvironment(), {binary});
    const Window window = screen.FindWindow("Kreslenie", 20s);
    if (!window || !WaitUntil([&] { return screen.Pixel(kAreaX + 5, kAreaY + 5) == 0xFFFFFF; })) return (void)std::fprintf(stderr, "no window\n");
    const std::vector<std::pair<int, int>> points = Circle();
    kreslenie::bench::TDamageMeter::TDrawn drawn;
    const auto start = [&] {
        kreslenie::bench::TDamageMeter meter(server.Connection(), window);
        Stroke(screen, points, std::chrono::microseconds(0));  // once to warm up
        meter.Take();
        const auto first = std::chrono::steady_clock::now();
        Stroke(screen, points, interval);
        drawn = meter.Take();
        return first;
    }();
    std::printf("X        %-9s %6.1f %%  %5d repaints  %7.1f ms   %s\n", interval.count() ? "1 kHz" : "at once",
                OnTheStroke(screen.Capture(kAreaX, kAreaY, 441, 392), points), drawn.Repaints,
                std::chrono::duration<double, std::milli>(drawn.Last - start).count(), binary.c_str());
    screen.Close(window);
    program.Wait(10s);
}

void OnWayland(const std::string& binary, std::chrono::microseconds interval) {
    const std::unique_ptr<TDesktop> desktop = StartWaylandDesktop(1);
    TProgram program(desktop->ClientEnvironment(), {binary});
    if (!desktop->FindWindow("Kreslenie", 20s) || !WaitUntil([&] { return desktop->Pixel(kAreaX + 5, kAreaY + 5) == 0xFFFFFF; }))
        return (void)std::fprintf(stderr, "no window\n");
    const std::vector<std::pair<int, int>> points = Circle();
    Stroke(*desktop, points, interval);
    std::this_thread::sleep_for(500ms);
    std::printf("Wayland  %-9s %6.1f %%                              %s\n", interval.count() ? "1 kHz" : "at once",
                OnTheStroke(desktop->Capture(kAreaX, kAreaY, 441, 392), points), binary.c_str());
    desktop->Close("Kreslenie");
    program.Wait(10s);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> binaries(argv + 1, argv + argc);
    if (binaries.empty()) binaries.push_back(KRESLENIE_BINARY);
    std::printf("%-8s %-9s %8s  %14s  %10s\n", "on", "burst", "on stroke", "drawn", "taking");
    for (const auto interval : {std::chrono::microseconds(0), std::chrono::microseconds(1000)})
        for (const std::string& binary : binaries) {
            OnX(binary, interval);
            OnWayland(binary, interval);
        }
}
