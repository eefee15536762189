// Feeds the canvas any sequence of operations with any 32-bit arguments. Besides what the
// sanitizers catch, it checks that what each operation reports lies inside the surface, that
// no pixel changes outside it, and that every run of one colour the canvas claims to know of
// holds that colour.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "drawing/canvas.h"

namespace {

using namespace drawing;

class TInput {
public:
    TInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool Done() const { return offset_ >= size_; }
    std::uint8_t Byte() { return offset_ < size_ ? data_[offset_++] : 0; }
    std::int32_t Int() {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) value |= std::uint32_t(Byte()) << (8 * i);
        return std::int32_t(value);
    }

private:
    const std::uint8_t* data_;
    std::size_t size_, offset_ = 0;
};

void Require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "canvas fuzzer: %s\n", what);
        std::abort();
    }
}

// Pixels that changed must all lie in the columns the operation reported for their row. Rows
// that did not change are passed over whole, which keeps the fuzzer fast.
void CheckChanges(const TBitmap& before, const TBitmap& after, const TDirtyRows& reported) {
    std::vector<TRect> rows(std::size_t(after.Height()));
    reported.ForEach([&](std::int32_t y, std::int32_t left, std::int32_t right) { rows[std::size_t(y)] = {left, y, right, y + 1}; });
    for (int y = 0; y < after.Height(); ++y) {
        const auto was = before.Row(y), is = after.Row(y);
        if (std::memcmp(was.data(), is.data(), is.size_bytes()) == 0) continue;
        for (int x = 0; x < after.Width(); ++x)
            if (was[std::size_t(x)] != is[std::size_t(x)])
                Require(rows[std::size_t(y)].Contains(x, y), "a pixel changed outside the reported columns");
    }
}

void CheckKnownRuns(const TCanvas& canvas, const TBitmap& surface) {
    const TSolidRuns* known = canvas.KnownRuns();
    if (known == nullptr) return;
    Require(known->Height() == surface.Height(), "the known runs are of another height");
    for (int y = 0; y < surface.Height(); ++y) {
        std::int32_t end = 0;
        for (const TSolidRuns::TRun& run : known->Row(y)) {
            Require(run.Left >= end && run.Left < run.Right && run.Right <= surface.Width(),
                    "a row's known runs are empty, overlap, come out of order or leave the surface");
            end = run.Right;
            for (int x = run.Left; x < run.Right; ++x)
                Require(surface.Pixel(x, y) == run.Pixel, "a known run does not hold its colour");
        }
    }
}

// Drawn at (x, y), `source` must show wherever it lies on the surface.
void CheckDrawn(const TBitmap& surface, const TBitmap& source, std::int64_t x, std::int64_t y) {
    for (std::int64_t row = std::max<std::int64_t>(y, 0); row < std::min<std::int64_t>(y + source.Height(), surface.Height()); ++row)
        for (std::int64_t column = std::max<std::int64_t>(x, 0); column < std::min<std::int64_t>(x + source.Width(), surface.Width()); ++column)
            Require(surface.Pixel(std::int32_t(column), std::int32_t(row)) == source.Pixel(std::int32_t(column - x), std::int32_t(row - y)),
                    "a drawn bitmap does not show where it lies");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TInput input(data, size);
    // Mostly small surfaces, which keep each run quick; one in eight the program's own.
    const std::uint8_t shape = input.Byte();
    const bool full = (shape & 0xE0) == 0xE0;
    const int width = full ? 441 : 1 + shape % 64, height = full ? 392 : 1 + input.Byte() % 64;
    TBitmap surface(width, height), snapshot;
    TCanvas canvas(surface);
    // The same operations on a canvas that is looked at after each, so that nothing is left to
    // the next: the surface must always look as this one does.
    TBitmap model(width, height), modelSnapshot;
    TCanvas modelCanvas(model);
    for (TCanvas* each : {&canvas, &modelCanvas}) each->SetSystemColorResolver([](int element) { return TColor(element * 0x010203); });
    // What was reported since the surface was last looked at.
    TDirtyRows reported(width, height);
    int reports = 0;
    canvas.SetOnChange([&](const TDirtyRows& changed) {
        Require(!changed.Empty() && !changed.Bounds().IsEmpty(), "an empty change was reported");
        Require(surface.Bounds().Contains(changed.Bounds()), "a reported change leaves the surface");
        reported.Mark(changed);
        ++reports;
    });

    TBitmap before = surface;
    bool setBehind = false;
    for (int operations = 0; !input.Done() && operations < 64; ++operations) {
        const std::uint8_t operation = input.Byte();
        const std::int32_t a = input.Int(), b = input.Int(), c = input.Int(), d = input.Int();
        // One time in four nothing looks at the surface before the next operation, which then
        // meets whatever this one left undone.
        const bool look = (operation / 20) % 4 != 0;
        reports = 0;
        const auto apply = [&](TCanvas& on, TBitmap& onSurface, TBitmap& onSnapshot, bool real) {
            switch (operation % 10) {
                case 0: on.MoveTo(a, b); break;
                case 1: on.LineTo(a, b); break;
                case 2: on.Rectangle(a, b, c, d); break;
                case 3: on.Ellipse(a, b, c, d); break;
                case 4: on.FillRect({a, b, c, d}); break;
                case 5: {
                    // Half the time over the whole surface, as a preview puts its snapshot back.
                    const bool whole = (operation / 10) % 2 == 0;
                    on.Draw(whole ? 0 : a, whole ? 0 : b, onSnapshot);
                    if (real && look) CheckDrawn(onSurface, onSnapshot, whole ? 0 : a, whole ? 0 : b);
                    break;
                }
                case 6: onSnapshot.Assign(onSurface); break;
                case 7: on.Pen = {TColor(a), b}; break;
                case 8: on.Brush = {TColor(a), TFPBrushStyle(b & 7)}; break;
                // A pixel set behind the canvas's back ends what it knows of the surface.
                case 9:
                    onSurface.SetPixel(std::int32_t(std::uint32_t(a) % std::uint32_t(width)),
                                       std::int32_t(std::uint32_t(b) % std::uint32_t(height)), TPixel(c) & 0xFFFFFF);
                    setBehind = setBehind || real;
                    break;
            }
        };
        apply(canvas, surface, snapshot, true);
        apply(modelCanvas, model, modelSnapshot, false);
        model.FinishPendingCopy();
        Require(reports <= 1, "an operation reported more than once");
        if (!look) continue;
        Require(surface == model, "the surface does not look as it would had each operation been looked at");
        if (!setBehind) CheckChanges(before, surface, reported);
        CheckKnownRuns(canvas, surface);
        Require(surface.Width() == width && surface.Height() == height, "the surface changed size");
        before = surface;
        reported.Clear();
        setBehind = false;
    }
    return 0;
}
