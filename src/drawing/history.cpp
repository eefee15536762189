#include "drawing/history.h"

#include <algorithm>
#include <utility>

namespace drawing {

namespace {

// Unchanged pixels between two changed runs are kept with them while that is cheaper than a
// span of their own: a span costs as much as three pixels.
constexpr std::int32_t kMergeGap = 3;

}  // namespace

std::size_t THistory::TStep::Bytes() const {
    return sizeof(TStep) + Spans.capacity() * sizeof(TSpan) + Pixels.capacity() * sizeof(TPixel);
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
    for (std::int32_t y = 0; y < std::int32_t(dirtyRows_.size()); ++y) {
        const TDirtyRow dirty = dirtyRows_[std::size_t(y)];
        if (dirty.Left >= dirty.Right) continue;
        const TPixel* now = picture_.Row(y).data();
        TPixel* before = lastStepEnd_.Row(y).data();
        std::int32_t x = dirty.Left;
        while (true) {
            while (x < dirty.Right && now[x] == before[x]) ++x;
            if (x == dirty.Right) break;
            const std::int32_t start = x;
            std::int32_t end = x + 1;  // one past the last differing pixel of this run
            for (++x; x < dirty.Right && x - end < kMergeGap; ++x)
                if (now[x] != before[x]) end = x + 1;
            x = end;
            step.Spans.push_back({start, y, end - start});
            step.Pixels.insert(step.Pixels.end(), before + start, before + end);
            std::copy(now + start, now + end, before + start);
        }
    }
    step.Spans.shrink_to_fit();
    step.Pixels.shrink_to_fit();
    return step;
}

void THistory::MarkClean() { dirtyRows_.assign(std::size_t(picture_.Height()), TDirtyRow{0, 0}); }

std::vector<TRect> THistory::Undo() {
    // Whatever was painted since the last step's end is a step of its own, taken back first.
    EndStep();
    if (done_.empty()) return {};
    TStep step = std::move(done_.back());
    done_.pop_back();
    std::vector<TRect> changed = Swap(step);
    undone_.push_back(std::move(step));
    return changed;
}

std::vector<TRect> THistory::Redo() {
    if (undone_.empty()) return {};
    TStep step = std::move(undone_.back());
    undone_.pop_back();
    std::vector<TRect> changed = Swap(step);
    done_.push_back(std::move(step));
    return changed;
}

// The step's pixels go to the picture and the copy, the picture's into the step, so that the
// same step taken again goes back. Spans of one column range on consecutive rows make one rectangle.
std::vector<TRect> THistory::Swap(TStep& step) {
    std::vector<TRect> changed;
    TPixel* stored = step.Pixels.data();
    for (const TSpan& span : step.Spans) {
        TPixel* now = picture_.Row(span.Y).data() + span.X;
        TPixel* copy = lastStepEnd_.Row(span.Y).data() + span.X;
        for (std::int32_t i = 0; i < span.Length; ++i) {
            const TPixel old = stored[i];
            stored[i] = now[i];
            now[i] = old;
            copy[i] = old;
        }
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
