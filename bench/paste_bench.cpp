// A paste's decoding of PNGs of every size for the drawing area: the time to decode what lands,
// and the peak memory it adds (the kernel's count).
#include <malloc.h>

#include <fstream>
#include <string>

#include <benchmark/benchmark.h>

#include "clipboard/picture_decoder.h"
#include "png_writer.h"

namespace {

using kreslenie::testing::Png;
using kreslenie::testing::TPngForm;
using kreslenie::testing::TRgba;

const QSize kArea(441, 392);

drawing::TArgbImage Decode(const std::string& png) { return clipboard::DecodeLanding(QByteArrayView(png.data(), qsizetype(png.size())), clipboard::RasterTypes()[0], kArea); }

// A line of /proc/self/status, in KiB: "VmRSS" now, "VmHWM" the peak.
long StatusKiB(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string name; status >> name;) {
        long value = 0;
        if (name == field + ":" && status >> value) return value;
    }
    return -1;
}

// The peak resident memory one decode adds, in MiB, from the kernel's peak, reset first; the
// heap hands back what earlier decodes freed, so that it is not counted as already there.
double PeakMiB(const std::string& png) {
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = StatusKiB("VmRSS");
    benchmark::DoNotOptimize(Decode(png));
    return double(StatusKiB("VmHWM") - before) / 1024;
}

void DecodeForTheArea(benchmark::State& state, const std::string& png) {
    if (Decode(png).Empty()) state.SkipWithError("the PNG does not decode");
    for (auto _ : state) benchmark::DoNotOptimize(Decode(png));
    state.counters["peak MiB"] = PeakMiB(png);
    state.counters["file KiB"] = double(png.size()) / 1024;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const auto gradient = [](int x, int y) { return TRgba{x % 256, y % 256, (x + y) % 256}; };
    const auto stripes = [](int x, int y) {
        const int value = (x / 7 + y / 5) % 2 * 255;
        return TRgba{value, value, value};
    };
    static const std::string area = Png(441, 392, gradient), large = Png(4000, 4000, gradient, {}, 8),
                             huge = Png(30000, 30000, stripes, {PNG_COLOR_TYPE_GRAY, 1}, 5), tall = Png(1, 100000, gradient);
    benchmark::RegisterBenchmark("paste/png 441 x 392", DecodeForTheArea, area)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("paste/png 4000 x 4000", DecodeForTheArea, large)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("paste/png 30000 x 30000", DecodeForTheArea, huge)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("paste/png 1 x 100000", DecodeForTheArea, tall)->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
