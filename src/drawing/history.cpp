#include "drawing/history.h"

#include <algorithm>
#include <utility>

namespace drawing {

namespace {

// What an allocation of `bytes` costs the heap: its header and the rounding to 16 bytes.
std::size_t HeapBytes(std::size_t bytes) { return bytes == 0 ? 0 : (bytes + 8 + 15) & ~std::size_t(15); }

// Rows are compared in blocks of this many pixels: runs of changed blocks become spans, cut to
// their first and last changed pixel, so a block's unchanged pixels cost memory only inside a run.
constexpr std::int32_t kBlock = 8;

// Written without an early exit, so that the compiler turns it into vector instructions.
bool Differ(const TPixel* a, const TPixel* b, std::int32_t count) {
    TPixel differences = 0;
    for (std::int32_t i = 0; i < count; ++i) differences |= a[i] ^ b[i];
    return differences != 0;
}

}  // namespace

std::size_t THistory::TStep::Bytes() const {
    return sizeof(TStep) + HeapBytes(Spans.capacity() * sizeof(TSpan)) + HeapBytes(Pixels.capacity() * sizeof(TPixel));
}

THistory::THistory(TBitmap& picture, std::size_t budget)
    : picture_(picture), lastStepEnd_(picture), budget_(budget) {
    MarkClean();
}

void THistory::Changed(const TRect& rect) {
    if (dirtyRows_.size() != std::size_t(picture_.Height())) return;
    const std::int32_t left = std::max(rect.Left, 0), right = std::min(rect.Right, picture_.Width());
    const std::int32_t top = std::max(rect.Top, 0), bottom = std::min(rect.Bottom, picture_.Height());
    if (left >= right || top >= bottom) return;
    dirtyTop_ = std::min(dirtyTop_, top);
    dirtyBottom_ = std::max(dirtyBottom_, bottom);
    for (std::int32_t y = top; y < bottom; ++y) {
        TDirtyRow& row = dirtyRows_[std::size_t(y)];
        row = row.Left >= row.Right ? TDirtyRow{left, right}
                                    : TDirtyRow{std::min(row.Left, left), std::max(row.Right, right)};
    }
}

bool THistory::EndStep() {
    // A picture that has changed size has no past to compare with: its history starts anew.
    if (lastStepEnd_.Width() != picture_.Width() || lastStepEnd_.Height() != picture_.Height()) {
        lastStepEnd_ = picture_;
        done_.clear();
        undone_.clear();
        storedBytes_ = 0;
        MarkClean();
        return false;
    }
    TStep step = Difference();
    MarkClean();
    if (step.Spans.empty()) return false;
    DropRedo();
    Keep(std::move(step));
    return true;
}

// The old pixels of every run that differs from the copy; the copy is brought up to date.
THistory::TStep THistory::Difference() {
    TStep step;
    for (std::int32_t y = dirtyTop_; y < dirtyBottom_; ++y) {
        const TDirtyRow dirty = dirtyRows_[std::size_t(y)];
        if (dirty.Left >= dirty.Right) continue;
        const TPixel* now = picture_.Row(y).data();
        TPixel* before = lastStepEnd_.Row(y).data();
        for (std::int32_t x = dirty.Left; x < dirty.Right;) {
            const auto blockEnd = [&](std::int32_t from) { return std::min(from + kBlock, dirty.Right); };
            if (!Differ(now + x, before + x, blockEnd(x) - x)) {
                x = blockEnd(x);
                continue;
            }
            std::int32_t start = x, end = blockEnd(x);
            while (end < dirty.Right && Differ(now + end, before + end, blockEnd(end) - end)) end = blockEnd(end);
            x = end;
            while (now[start] == before[start]) ++start;
            while (now[end - 1] == before[end - 1]) --end;
            step.Spans.push_back({start, y, end - start});
        }
    }
    // The pixels are gathered once the spans are known, into a buffer of just their size.
    std::size_t count = 0;
    for (const TSpan& span : step.Spans) count += std::size_t(span.Length);
    step.Spans.shrink_to_fit();
    step.Pixels.reserve(count);
    for (const TSpan& span : step.Spans) {
        TPixel* before = lastStepEnd_.Row(span.Y).data() + span.X;
        const TPixel* now = picture_.Row(span.Y).data() + span.X;
        step.Pixels.insert(step.Pixels.end(), before, before + span.Length);
        std::copy(now, now + span.Length, before);
    }
    return step;
}

void THistory::MarkClean() {
    if (dirtyRows_.size() != std::size_t(picture_.Height())) {
        dirtyRows_.assign(std::size_t(picture_.Height()), TDirtyRow{0, 0});
    } else if (dirtyTop_ < dirtyBottom_) {
        std::fill(dirtyRows_.begin() + dirtyTop_, dirtyRows_.begin() + dirtyBottom_, TDirtyRow{0, 0});
    }
    dirtyTop_ = picture_.Height();
    dirtyBottom_ = 0;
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
