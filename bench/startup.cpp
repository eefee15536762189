// Start-up of the real program on Xvfb and on a headless sway, against the same window built
// plainly from stock Qt widgets: the time from starting the process to the first paint of its
// drawing area (seen on the screen: on Wayland, with the compositor's frame in between), and the
// peak resident memory (the kernel's own count for the process). Prints the medians of repeated
// runs.   usage: startup [runs]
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

#include "desktop.h"

namespace {

using namespace kreslenie::e2e;
using Clock = std::chrono::steady_clock;

struct Run {
    double FirstPaintMs;
    double PeakMiB;
};

// The drawing area is white only once the window has been painted; nothing else on the screen is.
bool AreaIsPainted(TDesktop& desktop) { return desktop.Pixel(67 + 24 + 200, 31 + 16 + 200) == 0xFFFFFF; }

// Milliseconds from `start` to the first read of the screen that finds the window painted, taken
// at the middle of that read: the screen is read as often as it can be, so that the time is
// exact to within half a read (a pixel on X, a grim on Wayland), not to a polling period.
double FirstPaintSince(Clock::time_point start, TDesktop& desktop) {
    const auto deadline = start + std::chrono::seconds(30);
    for (;;) {
        const auto before = Clock::now();
        const bool painted = AreaIsPainted(desktop);
        const auto after = Clock::now();
        if (painted || after > deadline) return std::chrono::duration<double, std::milli>(before + (after - before) / 2 - start).count();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

Run Measure(const std::string& binary, TDesktop& desktop) {
    const auto start = Clock::now();
    const pid_t pid = Spawn({binary}, desktop.ClientEnvironment());
    const double firstPaint = FirstPaintSince(start, desktop);
    desktop.Close("Kreslenie");
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    // Let the screen clear before the next start.
    WaitUntil([&] { return !AreaIsPainted(desktop); }, std::chrono::seconds(5));
    return {firstPaint, double(usage.ru_maxrss) / 1024};
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 15;
    const std::pair<const char*, std::string> programs[] = {{"kreslenie", KRESLENIE_BINARY}, {"plain Qt window", BASELINE_BINARY}};
    std::printf("%-8s %-16s %18s %18s   (medians of %d runs)\n", "on", "program", "first paint", "peak resident", runs);
    for (const EPlatform platform : {EPlatform::X, EPlatform::Wayland}) {
        const std::unique_ptr<TDesktop> desktop = StartDesktop(platform);
        std::vector<double> paint[2], memory[2];
        Measure(programs[0].second, *desktop);  // warm the caches once
        for (int run = 0; run < runs; ++run)
            for (int which = 0; which < 2; ++which) {
                const Run result = Measure(programs[which].second, *desktop);
                paint[which].push_back(result.FirstPaintMs);
                memory[which].push_back(result.PeakMiB);
            }
        for (int which = 0; which < 2; ++which)
            std::printf("%-8s %-16s %15.1f ms %14.1f MiB\n", PlatformName(platform), programs[which].first, Median(paint[which]),
                        Median(memory[which]));
    }
}
