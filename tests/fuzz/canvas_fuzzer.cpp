// Feeds the canvas any sequence of operations with any 32-bit arguments. Besides what the
// sanitizers catch, it checks that each reported rectangle lies inside the surface and that no
// pixel changes outside the rectangle its operation reported.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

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

// Pixels that changed must all lie in the rectangle the operation reported. Rows that did not
// change are passed over whole, which keeps the fuzzer fast.
void CheckChanges(const TBitmap& before, const TBitmap& after, const std::optional<TRect>& reported) {
    for (int y = 0; y < after.Height(); ++y) {
        const auto was = before.Row(y), is = after.Row(y);
        if (std::memcmp(was.data(), is.data(), is.size_bytes()) == 0) continue;
        for (int x = 0; x < after.Width(); ++x)
            if (was[std::size_t(x)] != is[std::size_t(x)])
                Require(reported && reported->Contains(x, y), "a pixel changed outside the reported rectangle");
    }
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
    canvas.SetSystemColorResolver([](int element) { return TColor(element * 0x010203); });
    std::optional<TRect> reported;
    int reports = 0;
    canvas.SetOnChange([&](const TRect& changed) {
        Require(!changed.IsEmpty(), "an empty rectangle was reported");
        Require(surface.Bounds().Contains(changed), "a reported rectangle leaves the surface");
        reported = changed;
        ++reports;
    });

    for (int operations = 0; !input.Done() && operations < 64; ++operations) {
        const std::uint8_t operation = input.Byte();
        const std::int32_t a = input.Int(), b = input.Int(), c = input.Int(), d = input.Int();
        const TBitmap before = surface;
        reported.reset();
        reports = 0;
        switch (operation % 9) {
            case 0: canvas.MoveTo(a, b); break;
            case 1: canvas.LineTo(a, b); break;
            case 2: canvas.Rectangle(a, b, c, d); break;
            case 3: canvas.Ellipse(a, b, c, d); break;
            case 4: canvas.FillRect({a, b, c, d}); break;
            case 5: canvas.Draw(a, b, snapshot); break;
            case 6: snapshot.Assign(surface); break;
            case 7: canvas.Pen = {TColor(a), b}; break;
            case 8: canvas.Brush = {TColor(a), TFPBrushStyle(b & 7)}; break;
        }
        Require(reports <= 1, "an operation reported more than once");
        CheckChanges(before, surface, reported);
        Require(surface.Width() == width && surface.Height() == height, "the surface changed size");
    }
    return 0;
}
