// Start-up of the real program under Xvfb, against the same window built plainly from stock Qt widgets:
// the time from starting the process to the first paint of its drawing area (seen on the
// screen), and the peak resident memory (the kernel's own count for the process). Prints the
// medians of repeated runs.   usage: startup [runs]
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "x_session.h"

namespace {

using namespace kreslenie::e2e;
using Clock = std::chrono::steady_clock;

struct Run {
    double FirstPaintMs;
    double PeakMiB;
};

Run Measure(const std::string& binary, TXServer& server, TScreen& screen) {
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("DISPLAY", server.Name().c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        execl(binary.c_str(), binary.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    Window window = 0;
    // The drawing area is white only once the window has been painted.
    WaitUntil([&] {
        if (!window) window = screen.FindWindow("Kreslenie", std::chrono::milliseconds(0));
        return window && screen.Pixel(67 + 24 + 200, 31 + 16 + 200) == 0xFFFFFF;
    }, std::chrono::seconds(30));
    const double firstPaint = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    screen.Close(window);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    // Let the screen clear before the next start.
    WaitUntil([&] { return screen.Pixel(67 + 24 + 200, 31 + 16 + 200) != 0xFFFFFF; }, std::chrono::seconds(5));
    return {firstPaint, double(usage.ru_maxrss) / 1024};
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 15;
    TXServer server;
    TScreen screen(server.Connection());
    const std::pair<const char*, std::string> programs[] = {{"kreslenie", KRESLENIE_BINARY}, {"plain Qt window", BASELINE_BINARY}};
    std::vector<double> paint[2], memory[2];
    Measure(programs[0].second, server, screen);  // warm the caches once
    for (int run = 0; run < runs; ++run)
        for (int which = 0; which < 2; ++which) {
            const Run result = Measure(programs[which].second, server, screen);
            paint[which].push_back(result.FirstPaintMs);
            memory[which].push_back(result.PeakMiB);
        }
    std::printf("%-16s %18s %18s   (medians of %d runs)\n", "program", "first paint", "peak resident", runs);
    for (int which = 0; which < 2; ++which)
        std::printf("%-16s %15.1f ms %14.1f MiB\n", programs[which].first, Median(paint[which]), Median(memory[which]));
}
