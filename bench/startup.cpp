// Start-up of the real program on Xvfb and on a headless sway, against the same window built
// plainly from stock Qt widgets, and of the Windows program under warm Wine on Xvfb, against the
// same window built plainly from stock Win32 controls: the time from starting the process to the
// first paint of its drawing area (seen on the screen: on Wayland, with the compositor's frame in
// between), and the peak resident memory (the kernel's own count for the process; under Wine,
// of the Wine process, the server apart). Prints the medians of repeated runs. The Wine leg needs
// the windows preset's build.   usage: startup [runs] [X|Wayland|Wine …] (default: all three)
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

// A program to start, and what it needs in its environment beyond the desktop's.
struct Program {
    const char* Name;
    std::vector<std::string> Command;
    TEnvironment Environment;
};

Run Measure(const Program& program, TDesktop& desktop) {
    TEnvironment environment = desktop.ClientEnvironment();
    environment.insert(environment.end(), program.Environment.begin(), program.Environment.end());
    const auto start = Clock::now();
    const pid_t pid = Spawn(program.Command, environment);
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

// Each program on `desktop` in turn, `runs` times, after a first start that warms the caches.
void Compare(const char* on, const Program (&programs)[2], TDesktop& desktop, int runs) {
    std::vector<double> paint[2], memory[2];
    Measure(programs[0], desktop);
    for (int run = 0; run < runs; ++run)
        for (int which = 0; which < 2; ++which) {
            const Run result = Measure(programs[which], desktop);
            paint[which].push_back(result.FirstPaintMs);
            memory[which].push_back(result.PeakMiB);
        }
    for (int which = 0; which < 2; ++which)
        std::printf("%-8s %-20s %15.1f ms %14.1f MiB\n", on, programs[which].Name, Median(paint[which]), Median(memory[which]));
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 15;
    const std::vector<std::string> legs(argv + std::min(argc, 2), argv + argc);
    const auto measured = [&](const std::string& leg) { return legs.empty() || std::find(legs.begin(), legs.end(), leg) != legs.end(); };
    std::printf("%-8s %-20s %18s %18s   (medians of %d runs)\n", "on", "program", "first paint", "peak resident", runs);
    const Program qt[] = {{"kreslenie", {KRESLENIE_BINARY}, {}}, {"plain Qt window", {BASELINE_BINARY}, {}}};
    for (const EPlatform platform : {EPlatform::X, EPlatform::Wayland})
        if (measured(PlatformName(platform))) Compare(PlatformName(platform), qt, *StartDesktop(platform), runs);

    if (!measured("Wine")) return 0;
    if (std::string(KRESLENIE_WINE).empty() || access(KRESLENIE_WINDOWS_BINARY, F_OK) != 0) {
        std::printf("Wine     (no Wine, or no build of the windows preset)\n");
        return 0;
    }
    // A prefix of the benchmark's own, with the faces replaced as the Wine tests have them; the
    // server is kept running, so that every start is a warm one.
    if (RunCommand("'" KRESLENIE_WINE_PREFIX_MAKER "' '" KRESLENIE_WINE_PREFIX "' '" KRESLENIE_WINE "' >/dev/null 2>&1 && WINEPREFIX='" KRESLENIE_WINE_PREFIX
                   "' \"$(dirname '" KRESLENIE_WINE "')/wineserver64\" --wait")
            .ExitStatus != 0)
        return 1;
    const TEnvironment wine = {{"WINEPREFIX", KRESLENIE_WINE_PREFIX}, {"WINEDEBUG", "-all"}, {"WINEDLLOVERRIDES", "mscoree,mshtml=;winemenubuilder.exe=d"}};
    const pid_t server = Spawn({"sh", "-c", "exec \"$(dirname \"$0\")/wineserver64\" --foreground --persistent", KRESLENIE_WINE}, wine);
    const Program windows[] = {{"kreslenie.exe", {KRESLENIE_WINE, KRESLENIE_WINDOWS_BINARY}, wine},
                               {"plain Win32 window", {KRESLENIE_WINE, WINDOWS_BASELINE_BINARY}, wine}};
    Compare("Wine", windows, *StartXDesktop(), runs);
    Stop(server);
}
