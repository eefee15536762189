// The history's cost against the floor (a memcpy of the whole surface): undo and redo of a
// full-surface step and of a short stroke, the end of a step, and the bytes each step keeps
// beside the bytes of the pixels it changed.
#include <functional>

#include <benchmark/benchmark.h>

#include "drawing/canvas.h"
#include "drawing/history.h"
#include "floor.h"
#include "ratio_reporter.h"

namespace {

using namespace drawing;
using kreslenie::bench::kSurfaceHeight;
using kreslenie::bench::kSurfaceWidth;

using TPaint = std::function<void(TCanvas&, int round)>;

// A white surface whose canvas reports to a history, pen 15 wide as the window's starts.
TBitmap WhiteSurface() {
    TBitmap surface(kSurfaceWidth, kSurfaceHeight);
    for (std::int32_t y = 0; y < kSurfaceHeight; ++y)
        for (TPixel& pixel : surface.Row(y)) pixel = 0xFFFFFF;
    return surface;
}

struct TScene {
    TBitmap Surface = WhiteSurface();
    TCanvas Canvas{Surface};
    THistory History{Surface};
    TScene() {
        Canvas.SetOnChange([this](const TDirtyRows& changed) { History.Changed(changed); });
        Canvas.Pen.Width = 15;
    }
};

// Alternating colours, so that every round changes the same pixels.
const TPaint kFullSurface = [](TCanvas& c, int round) {
    c.Brush.Color = round % 2 ? clWhite : clNavy;
    c.FillRect({0, 0, kSurfaceWidth, kSurfaceHeight});
};
const TPaint kShortStroke = [](TCanvas& c, int round) {
    c.Pen.Color = round % 2 ? clWhite : clBlack;
    c.MoveTo(200, 200);
    c.LineTo(210, 204);
    c.LineTo(222, 205);
};
const TPaint kCornerToCorner = [](TCanvas& c, int round) {
    c.Pen.Color = round % 2 ? clWhite : clBlack;
    c.MoveTo(0, 0);
    for (int step = 1; step <= 40; ++step) c.LineTo(step * 11, step * 98 / 10);
};
// Drawing over the whole surface: a dense zig-zag of the width-15 pen, bands 20 rows apart.
const TPaint kZigZag = [](TCanvas& c, int round) {
    c.Pen.Color = round % 2 ? clWhite : clBlack;
    c.MoveTo(0, 0);
    for (int y = 10, right = 1; y < kSurfaceHeight + 20; y += 10, right = !right) c.LineTo(right ? kSurfaceWidth : 0, y);
};
// A clear of a picture that has a width-15 stroke across it.
const TPaint kClear = [](TCanvas& c, int round) {
    if (round % 2) {
        kCornerToCorner(c, 0);
    } else {
        c.Brush.Color = clWhite;
        c.FillRect({0, 0, kSurfaceWidth, kSurfaceHeight});
    }
};

int ChangedPixels(const TBitmap& before, const TBitmap& after) {
    int changed = 0;
    for (std::int32_t y = 0; y < before.Height(); ++y)
        for (std::int32_t x = 0; x < before.Width(); ++x) changed += before.Pixel(x, y) != after.Pixel(x, y);
    return changed;
}

// Undo and redo in turn of one step painted by `paint`; each is one iteration.
void UndoRedo(benchmark::State& state, const TPaint& paint) {
    TScene scene;
    paint(scene.Canvas, 0);
    scene.History.EndStep();
    bool undo = true;
    for (auto _ : state) {
        benchmark::DoNotOptimize(undo ? scene.History.Undo() : scene.History.Redo());
        undo = !undo;
    }
}

// The end of a step after `paint`, with the bytes it keeps beside the changed pixels' bytes.
void EndStep(benchmark::State& state, const TPaint& paint) {
    TScene scene;
    // The counters come from one step of the kind measured, after one round to get there.
    paint(scene.Canvas, 1);
    scene.History.EndStep();
    const TBitmap before = scene.Surface;
    const std::size_t storedBefore = scene.History.StoredBytes();
    paint(scene.Canvas, 0);
    scene.History.EndStep();
    const double changedBytes = 4.0 * ChangedPixels(before, scene.Surface);
    const double stepBytes = double(scene.History.StoredBytes() - storedBefore);
    int round = 1;
    for (auto _ : state) {
        state.PauseTiming();
        paint(scene.Canvas, round++);
        state.ResumeTiming();
        benchmark::DoNotOptimize(scene.History.EndStep());
    }
    state.counters["changed bytes"] = changedBytes;
    state.counters["step bytes"] = stepBytes;
    state.counters["limit"] = 3 * changedBytes + 1024;
}

void RegisterAll() {
    benchmark::RegisterBenchmark("floor/memcpy", kreslenie::bench::MemcpyFloor);
    benchmark::RegisterBenchmark("history/undo or redo, full surface", UndoRedo, kFullSurface);
    benchmark::RegisterBenchmark("history/undo or redo, short stroke", UndoRedo, kShortStroke);
    benchmark::RegisterBenchmark("history/undo or redo, zig-zag w15", UndoRedo, kZigZag);
    benchmark::RegisterBenchmark("history/end of step, full surface", EndStep, kFullSurface);
    benchmark::RegisterBenchmark("history/end of step, short stroke", EndStep, kShortStroke);
    benchmark::RegisterBenchmark("history/end of step, corner to corner w15", EndStep, kCornerToCorner);
    benchmark::RegisterBenchmark("history/end of step, zig-zag w15", EndStep, kZigZag);
    benchmark::RegisterBenchmark("history/end of step, clear", EndStep, kClear);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RegisterAll();
    kreslenie::bench::TRatioReporter reporter("floor/memcpy", "", "");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
