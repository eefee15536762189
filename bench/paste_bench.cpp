// A paste's decoding, from files of every size for the drawing area to the bombs a hostile
// clipboard may hold: the time to a decision (pasted, or given up), within the paste's 3 s
// deadline, and the peak memory each adds beyond its file's bytes (the kernel's count).
// Targets: every case decided within 3 s, adding at most 16 MiB; the 30 000 × 30 000 PNGs within
// 0.3 s and 8 MiB; the 4 000 × 4 000 PNG within 0.1 s.
#include <malloc.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "clipboard/picture_decoder.h"
#include "hostile_pictures.h"
#include "png_writer.h"

namespace {

using namespace kreslenie::testing;

constexpr int kAreaWidth = 441, kAreaHeight = 392;

struct TCase {
    const char* Name;
    const char* Type;
    std::function<std::string()> Make;
};

const clipboard::TRasterType& TypeOf(const char* mime) {
    for (const clipboard::TRasterType& type : clipboard::RasterTypes())
        if (std::string(type.MimeType) == mime) return type;
    throw std::runtime_error("no such type");
}

// Decodes as a paste does, giving up at its deadline from now.
drawing::TArgbImage Decode(const std::string& bytes, const char* type) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    return clipboard::DecodeLanding({reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()}, TypeOf(type), kAreaWidth, kAreaHeight,
                                    [&] { return std::chrono::steady_clock::now() > deadline; });
}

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
double PeakMiB(const std::string& bytes, const char* type) {
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = StatusKiB("VmRSS");
    benchmark::DoNotOptimize(Decode(bytes, type));
    return double(StatusKiB("VmHWM") - before) / 1024;
}

void Decision(benchmark::State& state, const TCase& test) {
    const std::string bytes = test.Make();
    bool pasted = false;
    for (auto _ : state) pasted = !Decode(bytes, test.Type).Empty();
    state.counters["peak MiB"] = PeakMiB(bytes, test.Type);
    state.counters["file MiB"] = double(bytes.size()) / (1 << 20);
    state.counters["pasted"] = pasted;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const auto gradient = [](int x, int y) { return TRgba{x % 256, y % 256, (x + y) % 256}; };
    const auto stripes = [](int x, int y) {
        const int value = (x / 7 + y / 5) % 2 * 255;
        return TRgba{value, value, value};
    };
    static const std::vector<TCase> cases = {
        {"png 441 x 392", "image/png", [=] { return Png(441, 392, gradient); }},
        {"png 4000 x 4000", "image/png", [=] { return Png(4000, 4000, gradient, {}, 8); }},
        {"png 30000 x 30000", "image/png", [=] { return Png(30000, 30000, stripes, {PNG_COLOR_TYPE_GRAY, 1}, 5); }},
        {"png 30000 x 30000, interlaced", "image/png", [] { return InterlacedStripesPng(30000, 30000); }},
        {"png 20000 x 20000 RGBA, interlaced, of zeros", "image/png", [] { return SlowPng(20000, 20000); }},
        {"png 1 x 1000001", "image/png", [=] { return Png(1, 1000001, gradient); }},
        {"png, 990 zTXt chunks of 7.9 MB", "image/png", [] { return TextChunkPng(990, 7'900'000, TText::Zeros); }},
        {"png, 250 text chunks of 7.9 MB", "image/png", [] { return TextChunkPng(250, 7'900'000, TText::Words); }},
        {"jpeg, 545 bytes claiming 30000 x 30000", "image/jpeg", [] { return ProgressiveJpegClaiming(30000, 30000); }},
        {"jpeg, progressive 16000 x 16000", "image/jpeg", [] { return ProgressiveJpeg(16000, 16000); }},
        {"jpeg, progressive 2800 x 2800 of one grey, its last scan 1 000 times more", "image/jpeg",
         [] { return WithLastScanRepeated(FlatProgressiveJpeg(2800, 2800), 1000); }},
        {"bmp 5400 x 5400", "image/bmp", [] { return Bmp(5400, 5400); }},
        {"bmp 1400 x 1400", "image/bmp", [] { return Bmp(1400, 1400); }},
        {"bmp run lengths 30000 x 30000", "image/bmp", [] { return RunLengthBmp(30000, 30000); }},
    };
    for (const TCase& test : cases)
        benchmark::RegisterBenchmark((std::string("paste/") + test.Name).c_str(), Decision, test)->Unit(benchmark::kMillisecond)->Iterations(3);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
