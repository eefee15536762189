// Feeds the picture the program draws on (its canvas, history and screen damage, as TPicture
// assembles them) any sequence of operations with any 32-bit arguments, as the window would:
// painting, snapshots put back, pastes of any image, step ends, undos and redos, under a history
// budget from a few KiB to the program's own. Besides what the sanitizers catch, it checks each
// against an oracle of its own that shares no code with their bookkeeping:
// - what an operation reports is exactly the hull of what it wrote (a paste: what it changed),
//   found by running it again on a copy of the picture and on an inverted copy;
// - each undo gives back exactly the picture at that step's start, each redo the one at its
//   end, and a history with the full budget never drops a step;
// - a screen to which only the damage's rectangles were copied shows the surface, and the
//   rectangles reach no farther than the pixels that differ from it;
// - a paste is a per-pixel blend of the image over what was there, from the top-left corner.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

#include "drawing/picture.h"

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

TColor Resolve(int element) { return TColor(element * 0x010203); }

// The smallest rectangle around the pixels where `a` and `b` differ.
TRect DifferenceHull(const TBitmap& a, const TBitmap& b) {
    TRect hull;
    for (std::int32_t y = 0; y < a.Height(); ++y)
        for (std::int32_t x = 0; x < a.Width(); ++x)
            if (a.Pixel(x, y) != b.Pixel(x, y)) hull = hull.United({x, y, x + 1, y + 1});
    return hull;
}

TBitmap Inverted(const TBitmap& bitmap) {
    TBitmap inverted = bitmap;
    for (std::int32_t y = 0; y < inverted.Height(); ++y)
        for (TPixel& pixel : inverted.Row(y)) pixel ^= 0xFFFFFF;
    return inverted;
}

// Runs `operation` on a canvas of `surface`'s copy set up as `model` is; gives the hull of
// what it reported and leaves the copy painted.
TRect ReportedOn(TBitmap& copy, const TCanvas& model, const std::function<void(TCanvas&)>& operation) {
    TCanvas canvas(copy);
    canvas.Pen = model.Pen, canvas.Brush = model.Brush, canvas.PenPos = model.PenPos;
    canvas.SetSystemColorResolver(Resolve);
    TRect reported;
    int reports = 0;
    canvas.SetOnChange([&](const TDirtyRows& changed) {
        Require(!changed.Empty(), "an empty change was reported");
        reported = changed.Bounds();
        ++reports;
    });
    operation(canvas);
    Require(reports <= 1, "an operation reported more than once");
    return reported;
}

// What `operation` reports on the surface as it is is the hull of what it writes: a pixel it
// writes changes either on the surface or on its inverse. A blend reports what it changes.
void CheckReport(const TBitmap& surface, const TCanvas& model, const std::function<void(TCanvas&)>& operation, bool blend) {
    TBitmap copy = surface;
    const TRect reported = ReportedOn(copy, model, operation);
    Require(surface.Bounds().Contains(reported), "a reported change leaves the surface");
    TRect written = DifferenceHull(surface, copy);
    if (!blend) {
        const TBitmap inverse = Inverted(surface);
        TBitmap paintedInverse = inverse;
        ReportedOn(paintedInverse, model, operation);
        written = written.United(DifferenceHull(inverse, paintedInverse));
    }
    Require(reported == written, "an operation reported other than the hull of what it wrote");
}

// Drawn at (x, y), `source` must show wherever it lies on the surface.
void CheckDrawn(const TBitmap& surface, const TBitmap& source, std::int64_t x, std::int64_t y) {
    for (std::int64_t row = std::max<std::int64_t>(y, 0); row < std::min<std::int64_t>(y + source.Height(), surface.Height()); ++row)
        for (std::int64_t column = std::max<std::int64_t>(x, 0); column < std::min<std::int64_t>(x + source.Width(), surface.Width()); ++column)
            Require(surface.Pixel(std::int32_t(column), std::int32_t(row)) == source.Pixel(std::int32_t(column - x), std::int32_t(row - y)),
                    "a drawn bitmap does not show where it lies");
}

// An image of any size up to 80 × 80 and any alpha, its pixels from the input.
TArgbImage ImageFrom(TInput& input) {
    TArgbImage image(input.Byte() % 81, input.Byte() % 81);
    const std::uint32_t base = std::uint32_t(input.Int());
    std::uint32_t i = 0;
    for (std::int32_t y = 0; y < image.Height(); ++y)
        for (std::uint32_t& pixel : image.Row(y)) pixel = base * ++i ^ std::uint32_t(input.Byte()) << 24;
    return image;
}

// What a paste must leave: each channel o·a + u·(255 − a), rounded to the nearest, over 255.
TBitmap Blended(const TBitmap& under, const TArgbImage& image) {
    TBitmap result = under;
    for (std::int32_t y = 0; y < std::min(image.Height(), under.Height()); ++y)
        for (std::int32_t x = 0; x < std::min(image.Width(), under.Width()); ++x) {
            const std::uint32_t over = image.Row(y)[std::size_t(x)];
            const std::uint32_t alpha = over >> 24;
            TPixel pixel = kOpaque;
            for (int shift = 0; shift < 24; shift += 8) {
                const std::uint32_t o = over >> shift & 0xFF, u = under.Pixel(x, y) >> shift & 0xFF;
                pixel |= (o * alpha + u * (255 - alpha) + 127) / 255 << shift;
            }
            result.SetPixel(x, y, pixel);
        }
    return result;
}

// The past as the fuzzer sees it: the picture at the end of every step, which is shown, and
// how far back the history may still reach once a small budget has dropped its oldest steps.
struct TPast {
    std::vector<TBitmap> Pictures;
    std::size_t Now = 0, Oldest = 0;

    bool Differs(const TBitmap& picture) const { return !(picture == Pictures[Now]); }
    void EndStep(const TBitmap& picture) {
        if (!Differs(picture)) return;
        Pictures.resize(Now + 1);
        Pictures.push_back(picture);
        ++Now;
    }
};

// The history's budget: mostly small, so that trimming and dropping are fuzzed, else the program's.
std::size_t BudgetFrom(std::uint8_t byte) { return byte >= 0xC0 ? THistory::kDefaultBudget : std::size_t(2048) << (byte % 12); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TInput input(data, size);
    // Mostly small surfaces, which keep each run quick; one in eight the program's own.
    const std::uint8_t shape = input.Byte();
    const bool full = (shape & 0xE0) == 0xE0;
    const int width = full ? 441 : 1 + shape % 64, height = full ? 392 : 1 + input.Byte() % 64;
    const std::size_t budget = BudgetFrom(input.Byte());
    TPicture picture(width, height, budget);
    TCanvas& canvas = picture.Canvas();
    canvas.SetSystemColorResolver(Resolve);
    const TBitmap& surface = picture.Bitmap();
    TBitmap snapshot;
    TBitmap screen = surface;
    TPast past{{surface}};
    bool damageTold = true;  // the picture asks for the screen's turn once, until it is taken
    picture.SetOnDamage([&] {
        Require(damageTold, "the screen was asked for twice before its turn");
        damageTold = false;
    });

    for (int operations = 0; !input.Done() && operations < 64; ++operations) {
        const std::uint8_t operation = input.Byte();
        const std::int32_t a = input.Int(), b = input.Int(), c = input.Int(), d = input.Int();
        const TBitmap before = surface;
        const auto paint = [&](const std::function<void(TCanvas&)>& paint) {
            CheckReport(surface, canvas, paint, false);
            paint(canvas);
        };
        switch (operation % 13) {
            case 0: canvas.MoveTo(a, b); break;
            case 1: paint([&](TCanvas& on) { on.LineTo(a, b); }); break;
            case 2: paint([&](TCanvas& on) { on.Rectangle(a, b, c, d); }); break;
            case 3: paint([&](TCanvas& on) { on.Ellipse(a, b, c, d); }); break;
            case 4: paint([&](TCanvas& on) { on.FillRect({a, b, c, d}); }); break;
            case 5: {
                // Half the time over the whole surface, as a preview puts its snapshot back.
                const bool whole = (operation / 13) % 2 == 0;
                const std::int32_t x = whole ? 0 : a, y = whole ? 0 : b;
                CheckReport(surface, canvas, [&](TCanvas& on) { on.Draw(x, y, snapshot); }, false);
                canvas.Draw(x, y, snapshot);
                CheckDrawn(surface, snapshot, x, y);
                break;
            }
            case 6: snapshot.Assign(surface); break;
            // The snapshot is another bitmap: anyone may change it.
            case 7:
                if (!snapshot.Empty())
                    snapshot.SetPixel(std::int32_t(std::uint32_t(a) % std::uint32_t(snapshot.Width())),
                                      std::int32_t(std::uint32_t(b) % std::uint32_t(snapshot.Height())), kOpaque | TPixel(c));
                break;
            case 8: canvas.Pen = {TColor(a), b}; break;
            case 9: canvas.Brush = {TColor(a), TFPBrushStyle(b & 7)}; break;
            case 10: {
                const TArgbImage image = ImageFrom(input);
                CheckReport(surface, canvas, [&](TCanvas& on) { on.PasteImage(image); }, true);
                picture.Paste(image);
                Require(surface == Blended(before, image), "a paste is not the image blended over the picture");
                past.EndStep(surface);
                break;
            }
            case 11: {
                const bool differs = past.Differs(surface);
                Require(picture.EndStep() == differs, "a step ended where no pixel changed, or none where one did");
                past.EndStep(surface);
                break;
            }
            case 12: {
                // Undo ends the step in progress first; redo comes, as in the window, after a step's end.
                const bool undo = (operation / 13) % 2 == 0;
                if (!undo) picture.EndStep();
                past.EndStep(surface);
                if (undo ? picture.Undo() : picture.Redo()) {
                    Require(undo ? past.Now > past.Oldest : past.Now + 1 < past.Pictures.size(), "a step was taken that is not there");
                    past.Now = undo ? past.Now - 1 : past.Now + 1;
                    Require(surface == past.Pictures[past.Now], "an undo or redo did not give back the picture of that step");
                } else {
                    Require(surface == past.Pictures[past.Now], "an undo or redo that took nothing changed the picture");
                    // What it could not reach is gone: the oldest steps, or those after this one.
                    if (undo) past.Oldest = past.Now;
                    else past.Pictures.resize(past.Now + 1);
                }
                break;
            }
        }
        const THistory& history = picture.History();
        Require(history.StoredBytes() <= budget, "the history keeps more than its budget");
        if (budget == THistory::kDefaultBudget)
            Require(history.UndoCount() == past.Now && history.RedoCount() == past.Pictures.size() - 1 - past.Now,
                    "a history with the program's budget dropped a step");
        // Every few operations the screen is shown what changed, as the event loop does.
        if ((operation >> 4) % 2 == 0) {
            const TRect differing = DifferenceHull(screen, surface);
            TRect sent;
            for (const TRect& rect : picture.TakeScreenChanges()) {
                Require(surface.Bounds().Contains(rect) && !rect.IsEmpty(), "a damage rectangle is empty or leaves the surface");
                sent = sent.United(rect);
                for (std::int32_t y = rect.Top; y < rect.Bottom; ++y)
                    std::copy(surface.Row(y).begin() + rect.Left, surface.Row(y).begin() + rect.Right, screen.Row(y).begin() + rect.Left);
            }
            damageTold = true;
            Require(screen == surface, "the screen, given only the damage, does not show the surface");
            Require(sent == differing, "the damage reaches past the pixels that differ from the screen");
        }
        Require(surface.Width() == width && surface.Height() == height, "the surface changed size");
    }
    return 0;
}
