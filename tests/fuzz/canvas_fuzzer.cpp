// Feeds the canvas, its history and the screen's damage any sequence of operations with any
// 32-bit arguments, as the window would: painting, snapshots put back, pastes of any image, step
// ends, undos and redos. Besides what the sanitizers catch, it checks each against an oracle of
// its own that shares no code with their bookkeeping:
// - every pixel an operation changed lies in the columns it reported for that row;
// - each undo gives back exactly the picture copied at that step's start, each redo the one at
//   its end;
// - a screen to which only the damage's rectangles were copied shows the surface;
// - a paste is a per-pixel blend of the image over what was there, from the top-left corner.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "drawing/canvas.h"
#include "drawing/history.h"
#include "drawing/screen_damage.h"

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

// Drawn at (x, y), `source` must show wherever it lies on the surface.
void CheckDrawn(const TBitmap& surface, const TBitmap& source, std::int64_t x, std::int64_t y) {
    for (std::int64_t row = std::max<std::int64_t>(y, 0); row < std::min<std::int64_t>(y + source.Height(), surface.Height()); ++row)
        for (std::int64_t column = std::max<std::int64_t>(x, 0); column < std::min<std::int64_t>(x + source.Width(), surface.Width()); ++column)
            Require(surface.Pixel(std::int32_t(column), std::int32_t(row)) == source.Pixel(std::int32_t(column - x), std::int32_t(row - y)),
                    "a drawn bitmap does not show where it lies");
}

// An image of any size up to 80 × 80 and any alpha, its pixels from the input.
struct TImage {
    std::vector<std::uint32_t> Pixels;
    std::int32_t Width, Height, Stride;
};

TImage ImageFrom(TInput& input) {
    TImage image;
    image.Width = input.Byte() % 81, image.Height = input.Byte() % 81;
    image.Stride = image.Width + input.Byte() % 4;
    const std::uint32_t base = std::uint32_t(input.Int());
    image.Pixels.resize(std::size_t(image.Stride) * std::size_t(image.Height) + 1);
    for (std::size_t i = 0; i < image.Pixels.size(); ++i) image.Pixels[i] = base * std::uint32_t(i + 1) ^ std::uint32_t(input.Byte()) << 24;
    return image;
}

// What a paste must leave: each channel o·a + u·(255 − a), rounded to the nearest, over 255.
TBitmap Blended(const TBitmap& under, const TImage& image) {
    TBitmap result = under;
    for (std::int32_t y = 0; y < std::min(image.Height, under.Height()); ++y)
        for (std::int32_t x = 0; x < std::min(image.Width, under.Width()); ++x) {
            const std::uint32_t over = image.Pixels[std::size_t(y) * std::size_t(image.Stride) + std::size_t(x)];
            const std::uint32_t alpha = over >> 24;
            TPixel pixel = 0;
            for (int shift = 0; shift < 24; shift += 8) {
                const std::uint32_t o = over >> shift & 0xFF, u = under.Pixel(x, y) >> shift & 0xFF;
                pixel |= (o * alpha + u * (255 - alpha) + 127) / 255 << shift;
            }
            result.SetPixel(x, y, pixel);
        }
    return result;
}

// The past as the fuzzer sees it: the picture at the end of every step, and which is shown.
struct TPast {
    std::vector<TBitmap> Pictures;
    std::size_t Now = 0;

    // A step ends where the picture differs from the last step's end.
    void EndStep(const TBitmap& picture) {
        if (picture == Pictures[Now]) return;
        Pictures.resize(Now + 1);
        Pictures.push_back(picture);
        ++Now;
    }
};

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
    THistory history(surface);
    TScreenDamage damage(surface);
    TBitmap screen = surface;
    TPast past{{surface}};
    // What was reported since the surface was last looked at.
    TDirtyRows reported(width, height);
    int reports = 0;
    canvas.SetOnChange([&](const TDirtyRows& changed) {
        Require(!changed.Empty() && !changed.Bounds().IsEmpty(), "an empty change was reported");
        Require(surface.Bounds().Contains(changed.Bounds()), "a reported change leaves the surface");
        reported.Mark(changed);
        history.Changed(changed);
        damage.Changed(changed);
        ++reports;
    });
    const auto show = [&](const std::vector<TRect>& changed) {
        for (const TRect& rect : changed) damage.Changed(rect);
    };

    for (int operations = 0; !input.Done() && operations < 64; ++operations) {
        const std::uint8_t operation = input.Byte();
        const std::int32_t a = input.Int(), b = input.Int(), c = input.Int(), d = input.Int();
        const TBitmap before = surface;
        reports = 0;
        reported.Clear();
        switch (operation % 13) {
            case 0: canvas.MoveTo(a, b); break;
            case 1: canvas.LineTo(a, b); break;
            case 2: canvas.Rectangle(a, b, c, d); break;
            case 3: canvas.Ellipse(a, b, c, d); break;
            case 4: canvas.FillRect({a, b, c, d}); break;
            case 5: {
                // Half the time over the whole surface, as a preview puts its snapshot back.
                const bool whole = (operation / 13) % 2 == 0;
                canvas.Draw(whole ? 0 : a, whole ? 0 : b, snapshot);
                CheckDrawn(surface, snapshot, whole ? 0 : a, whole ? 0 : b);
                break;
            }
            case 6: snapshot.Assign(surface); break;
            // The snapshot is another bitmap: anyone may change it.
            case 7:
                if (!snapshot.Empty())
                    snapshot.SetPixel(std::int32_t(std::uint32_t(a) % std::uint32_t(snapshot.Width())),
                                      std::int32_t(std::uint32_t(b) % std::uint32_t(snapshot.Height())), TPixel(c) & 0xFFFFFF);
                break;
            case 8: canvas.Pen = {TColor(a), b}; break;
            case 9: canvas.Brush = {TColor(a), TFPBrushStyle(b & 7)}; break;
            case 10: {
                const TImage image = ImageFrom(input);
                canvas.PasteImage({image.Pixels.data(), image.Width, image.Height, image.Stride});
                Require(surface == Blended(before, image), "a paste is not the image blended over the picture");
                break;
            }
            case 11: {
                const bool stepped = history.EndStep();
                Require(stepped == !(surface == past.Pictures[past.Now]), "a step ended where no pixel changed, or none where one did");
                past.EndStep(surface);
                break;
            }
            case 12: {
                // Undo ends the step in progress first; redo comes, as in the window, after a step's end.
                const bool undo = (operation / 13) % 2 == 0;
                if (undo) {
                    past.EndStep(surface);
                    show(history.Undo());
                    if (past.Now > 0) --past.Now;
                } else {
                    history.EndStep();
                    past.EndStep(surface);
                    show(history.Redo());
                    if (past.Now + 1 < past.Pictures.size()) ++past.Now;
                }
                Require(surface == past.Pictures[past.Now], "an undo or redo did not give back the picture of that step");
                break;
            }
        }
        Require(reports <= 1, "an operation reported more than once");
        if (operation % 13 != 12) CheckChanges(before, surface, reported);
        // Every few operations the screen is shown what changed, as a mouse event's end does.
        if ((operation >> 4) % 2 == 0) {
            for (const TRect& rect : damage.TakeChanges(surface)) {
                Require(surface.Bounds().Contains(rect) && !rect.IsEmpty(), "a damage rectangle is empty or leaves the surface");
                for (std::int32_t y = rect.Top; y < rect.Bottom; ++y)
                    std::copy(std::as_const(surface).Row(y).begin() + rect.Left, std::as_const(surface).Row(y).begin() + rect.Right,
                              screen.Row(y).begin() + rect.Left);
            }
            Require(screen == surface, "the screen, given only the damage, does not show the surface");
        }
        Require(surface.Width() == width && surface.Height() == height, "the surface changed size");
    }
    return 0;
}
