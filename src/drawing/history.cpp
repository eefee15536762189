#include "drawing/history.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "drawing/row_difference.h"

namespace drawing {

namespace {

// What an allocation of `bytes` costs the heap: its header and the rounding to 16 bytes.
std::size_t HeapBytes(std::size_t bytes) { return bytes == 0 ? 0 : (bytes + 8 + 15) & ~std::size_t(15); }

}  // namespace

std::size_t THistory::TStep::Bytes() const {
    return sizeof(TStep) + HeapBytes(Spans.capacity() * sizeof(TSpan)) + HeapBytes(Pixels.capacity() * sizeof(TPixel)) +
           HeapBytes(Packed.capacity());
}

THistory::THistory(TBitmap& picture, std::size_t budget)
    : picture_(picture), lastStepEnd_(picture), dirty_(picture.Width(), picture.Height()), budget_(budget) {}

bool THistory::EndStep() {
    assert(lastStepEnd_.Width() == picture_.Width() && lastStepEnd_.Height() == picture_.Height());
    TStep step = Difference();
    dirty_.Clear();
    if (step.Spans.empty()) return false;
    DropRedo();
    Push(done_, std::move(step));
    return true;
}

// The old pixels of every run that differs from the copy; the copy is brought up to date. Runs
// of changed blocks become spans, so a block's unchanged pixels cost memory only inside a run.
THistory::TStep THistory::Difference() {
    TStep step;
    dirty_.ForEach([&](std::int32_t y, std::int32_t left, std::int32_t right) {
        ForEachDifferingRun(std::as_const(picture_).Row(y).data(), std::as_const(lastStepEnd_).Row(y).data(), left, right,
                            [&](std::int32_t begin, std::int32_t end) { step.Spans.push_back({begin, y, end - begin}); });
    });
    // The pixels are gathered once the spans are known, into a buffer of just their size.
    for (const TSpan& span : step.Spans) step.PixelCount += std::size_t(span.Length);
    step.Spans.shrink_to_fit();
    std::vector<TPixel> pixels;
    pixels.reserve(step.PixelCount);
    for (const TSpan& span : step.Spans) {
        TPixel* before = lastStepEnd_.Row(span.Y).data() + span.X;
        const TPixel* now = std::as_const(picture_).Row(span.Y).data() + span.X;
        pixels.insert(pixels.end(), before, before + span.Length);
        std::copy(now, now + span.Length, before);
    }
    Store(step, std::move(pixels));
    return step;
}

std::vector<TRect> THistory::Undo() {
    // Whatever was painted since the last step's end is a step of its own, taken back first.
    EndStep();
    return Take(done_, undone_);
}

std::vector<TRect> THistory::Redo() { return Take(undone_, done_); }

// The newest step of `from` is swapped into the picture and becomes the newest of `to`. What it
// holds now may pack otherwise than what it held.
std::vector<TRect> THistory::Take(std::deque<TStep>& from, std::deque<TStep>& to) {
    if (from.empty()) return {};
    TStep step = std::move(from.back());
    from.pop_back();
    storedBytes_ -= step.Bytes();
    std::vector<TRect> changed = Swap(step);
    Push(to, std::move(step));
    return changed;
}

bool THistory::TStep::CoversWhole(const TBitmap& picture) const {
    return PixelCount == std::size_t(picture.Width()) * std::size_t(picture.Height());
}

void THistory::Store(TStep& step, std::vector<TPixel> pixels) {
    step.Packed = packer_.Pack(pixels);
    if (step.Packed.empty()) step.Pixels = std::move(pixels);
    else step.Pixels = {};
}

std::vector<TPixel> THistory::Unpacked(TStep& step) {
    if (step.Packed.empty()) return std::exchange(step.Pixels, {});
    std::vector<TPixel> pixels(step.PixelCount);
    packer_.Unpack(step.Packed, pixels);
    return pixels;
}

// The step's pixels go to the picture and the copy, the picture's into the step, so that the
// same step taken again goes back. Spans of one column range on consecutive rows make one rectangle.
std::vector<TRect> THistory::Swap(TStep& step) {
    std::vector<TPixel> pixels = Unpacked(step);
    // A step that changed every pixel trades its buffer with the picture's whole.
    if (step.CoversWhole(picture_)) {
        picture_.SwapPixels(pixels);
        lastStepEnd_ = picture_;
        Store(step, std::move(pixels));
        return {picture_.Bounds()};
    }
    std::vector<TRect> changed;
    changed.reserve(step.Spans.size());
    TPixel* stored = pixels.data();
    for (const TSpan& span : step.Spans) {
        TPixel* now = picture_.Row(span.Y).data() + span.X;
        std::swap_ranges(stored, stored + span.Length, now);
        std::copy(now, now + span.Length, lastStepEnd_.Row(span.Y).data() + span.X);
        stored += span.Length;
        const TRect rect{span.X, span.Y, span.X + span.Length, span.Y + 1};
        if (!changed.empty() && changed.back().Bottom == span.Y && changed.back().Left == rect.Left &&
            changed.back().Right == rect.Right) {
            changed.back().Bottom = rect.Bottom;
        } else {
            changed.push_back(rect);
        }
    }
    Store(step, std::move(pixels));
    return changed;
}

// `step` becomes the newest of `to`, and the oldest steps make room. One that alone passes the
// budget cannot be kept at all, and then nothing in `to` before it can be taken back either.
void THistory::Push(std::deque<TStep>& to, TStep step) {
    const std::size_t bytes = step.Bytes();
    if (bytes > budget_) {
        for (const TStep& dropped : to) storedBytes_ -= dropped.Bytes();
        to.clear();
        return;
    }
    storedBytes_ += bytes;
    to.push_back(std::move(step));
    Trim(to);
}

// The oldest undo steps go first, then the farthest redo steps; the newest step of `latest`,
// the one just kept or taken, stays.
void THistory::Trim(const std::deque<TStep>& latest) {
    const auto spare = [&](const std::deque<TStep>& steps) { return steps.size() > (&steps == &latest ? 1u : 0u); };
    while (storedBytes_ > budget_ && (spare(done_) || spare(undone_))) {
        std::deque<TStep>& oldest = spare(done_) ? done_ : undone_;
        storedBytes_ -= oldest.front().Bytes();
        oldest.pop_front();
    }
}

void THistory::DropRedo() {
    for (const TStep& step : undone_) storedBytes_ -= step.Bytes();
    undone_.clear();
}

}  // namespace drawing
