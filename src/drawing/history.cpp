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
    return sizeof(TStep) + HeapBytes(Spans.capacity() * sizeof(TSpan)) + HeapBytes(Pixels.capacity() * sizeof(TPixel));
}

THistory::THistory(TBitmap& picture, std::size_t budget)
    : picture_(picture), lastStepEnd_(picture), dirty_(picture.Width(), picture.Height()), budget_(budget) {}

bool THistory::EndStep() {
    assert(lastStepEnd_.Width() == picture_.Width() && lastStepEnd_.Height() == picture_.Height());
    TStep step = Difference();
    dirty_.Clear();
    if (step.Spans.empty()) return false;
    DropRedo();
    Keep(std::move(step));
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
    std::size_t count = 0;
    for (const TSpan& span : step.Spans) count += std::size_t(span.Length);
    step.Spans.shrink_to_fit();
    step.Pixels.reserve(count);
    for (const TSpan& span : step.Spans) {
        TPixel* before = lastStepEnd_.Row(span.Y).data() + span.X;
        const TPixel* now = std::as_const(picture_).Row(span.Y).data() + span.X;
        step.Pixels.insert(step.Pixels.end(), before, before + span.Length);
        std::copy(now, now + span.Length, before);
    }
    return step;
}

std::vector<TRect> THistory::Undo() {
    // Whatever was painted since the last step's end is a step of its own, taken back first.
    EndStep();
    return Take(done_, undone_);
}

std::vector<TRect> THistory::Redo() { return Take(undone_, done_); }

// The newest step of `from` is swapped into the picture and becomes the newest of `to`.
std::vector<TRect> THistory::Take(std::deque<TStep>& from, std::deque<TStep>& to) {
    if (from.empty()) return {};
    TStep step = std::move(from.back());
    from.pop_back();
    std::vector<TRect> changed = Swap(step);
    to.push_back(std::move(step));
    return changed;
}

bool THistory::TStep::CoversWhole(const TBitmap& picture) const {
    return Pixels.size() == std::size_t(picture.Width()) * std::size_t(picture.Height());
}

// The step's pixels go to the picture and the copy, the picture's into the step, so that the
// same step taken again goes back. Spans of one column range on consecutive rows make one rectangle.
std::vector<TRect> THistory::Swap(TStep& step) {
    // A step that changed every pixel trades its buffer with the picture's whole.
    if (step.CoversWhole(picture_)) {
        picture_.SwapPixels(step.Pixels);
        lastStepEnd_ = picture_;
        return {picture_.Bounds()};
    }
    std::vector<TRect> changed;
    changed.reserve(step.Spans.size());
    TPixel* stored = step.Pixels.data();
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
    return changed;
}

// The oldest steps make room; a step larger than the whole budget cannot be kept at all, and
// then nothing before it can be taken back either.
void THistory::Keep(TStep step) {
    const std::size_t bytes = step.Bytes();
    if (bytes > budget_) {
        done_.clear();
        storedBytes_ = 0;
        return;
    }
    while (storedBytes_ + bytes > budget_ && !done_.empty()) {
        storedBytes_ -= done_.front().Bytes();
        done_.pop_front();
    }
    storedBytes_ += bytes;
    done_.push_back(std::move(step));
}

void THistory::DropRedo() {
    for (const TStep& step : undone_) storedBytes_ -= step.Bytes();
    undone_.clear();
}

}  // namespace drawing
