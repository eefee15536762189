#include "drawing/history.h"

#include <algorithm>
#include <cassert>
#include <new>
#include <utility>

#include "drawing/row_difference.h"

namespace drawing {

namespace {

// What an allocation of `bytes` costs the heap: its header and the rounding to 16 bytes.
std::size_t HeapBytes(std::size_t bytes) { return bytes == 0 ? 0 : (bytes + 8 + 15) & ~std::size_t(15); }

}  // namespace

std::size_t THistory::TStep::Bytes() const {
    return sizeof(TStep) + HeapBytes(Runs.capacity() * sizeof(TRun)) + HeapBytes(Pixels.capacity() * sizeof(TPixel)) +
           HeapBytes(Packed.capacity());
}

std::vector<TRect> THistory::TStep::Rectangles() const {
    std::vector<TRect> rectangles;
    for (const TRun& run : Runs) {
        const TRect rect{run.X, run.Y, run.X + run.Length, run.Y + 1};
        TRect* last = rectangles.empty() ? nullptr : &rectangles.back();
        if (last && last->Bottom == rect.Top && last->Left == rect.Left && last->Right == rect.Right) last->Bottom = rect.Bottom;
        else rectangles.push_back(rect);
    }
    return rectangles;
}

THistory::THistory(TBitmap& picture, std::size_t budget)
    : picture_(picture), lastStepEnd_(picture), dirty_(picture.Width(), picture.Height()), budget_(budget) {}

void THistory::Forget() {
    done_.clear();
    undone_.clear();
    dirty_.Clear();
    lastStepEnd_ = picture_;
}

std::size_t THistory::StoredBytes() const {
    std::size_t bytes = 0;
    for (const std::deque<TStep>* steps : {&done_, &undone_})
        for (const TStep& step : *steps) bytes += step.Bytes();
    return bytes;
}

bool THistory::EndStep() {
    assert(lastStepEnd_.Width() == picture_.Width() && lastStepEnd_.Height() == picture_.Height());
    TStep step = Difference();
    const bool changed = !step.Runs.empty();
    if (changed) {
        // A step that alone passes the budget cannot be kept, and then nothing before it can be
        // taken back either. Keeping it is all that can fail, and it fails before any change.
        if (step.Bytes() > budget_) done_.clear();
        else done_.push_back(std::move(step));
        undone_.clear();
        Trim(done_);
    }
    // The copy catches up with the picture where it was painted; elsewhere the two are equal.
    dirty_.ForEach([&](std::int32_t y, std::int32_t left, std::int32_t right) {
        const TPixel* now = std::as_const(picture_).Row(y).data();
        std::copy(now + left, now + right, lastStepEnd_.Row(y).data() + left);
    });
    dirty_.Clear();
    return changed;
}

// The old pixels of every run where the picture differs from the copy; runs a few equal
// pixels apart are one, so that a stroke's gaps cost little.
THistory::TStep THistory::Difference() {
    TStep step;
    dirty_.ForEach([&](std::int32_t y, std::int32_t left, std::int32_t right) {
        ForEachDifferingRun(std::as_const(picture_).Row(y).data(), std::as_const(lastStepEnd_).Row(y).data(), left, right,
                            [&](std::int32_t begin, std::int32_t end) { step.Runs.push_back({begin, y, end - begin}); });
    });
    // The pixels are gathered once the runs are known, into a buffer of just their size.
    for (const TRun& run : step.Runs) step.PixelCount += std::size_t(run.Length);
    step.Runs.shrink_to_fit();
    std::vector<TPixel> pixels;
    pixels.reserve(step.PixelCount);
    for (const TRun& run : step.Runs) {
        const TPixel* before = std::as_const(lastStepEnd_).Row(run.Y).data() + run.X;
        pixels.insert(pixels.end(), before, before + run.Length);
    }
    Store(step, std::move(pixels));
    return step;
}

void THistory::Revert() {
    dirty_.ForEach([&](std::int32_t y, std::int32_t left, std::int32_t right) {
        const TPixel* before = std::as_const(lastStepEnd_).Row(y).data();
        std::copy(before + left, before + right, picture_.Row(y).data() + left);
    });
    dirty_.Clear();
}

std::vector<TRect> THistory::Undo() {
    // Whatever was painted since the last step's end is a step of its own, taken back first.
    EndStep();
    return Take(done_, undone_);
}

std::vector<TRect> THistory::Redo() { return Take(undone_, done_); }

// The newest step of `from` is swapped into the picture and becomes the newest of `to`. What it
// holds now may pack otherwise than what it held. All it needs is had before the picture changes.
std::vector<TRect> THistory::Take(std::deque<TStep>& from, std::deque<TStep>& to) {
    if (from.empty()) return {};
    TStep& step = from.back();
    to.emplace_back();
    std::vector<TRect> changed;
    std::vector<TPixel> pixels;
    try {
        changed = step.Rectangles();
        pixels = Unpacked(step);
    } catch (...) {
        to.pop_back();
        throw;
    }
    TPixel* stored = pixels.data();
    for (const TRun& run : step.Runs) {
        TPixel* now = picture_.Row(run.Y).data() + run.X;
        std::swap_ranges(stored, stored + run.Length, now);
        std::copy(now, now + run.Length, lastStepEnd_.Row(run.Y).data() + run.X);
        stored += run.Length;
    }
    Store(step, std::move(pixels));
    to.back() = std::move(step);
    from.pop_back();
    // One that no longer fits the budget after the swap is not kept, nor anything beyond it.
    if (to.back().Bytes() > budget_) to.clear();
    Trim(to);
    return changed;
}

void THistory::Store(TStep& step, std::vector<TPixel> pixels) {
    try {
        step.Packed = packer_.Pack(pixels);
    } catch (const std::bad_alloc&) {
        step.Packed = {};  // kept as they are, which needs no more memory
    }
    if (step.Packed.empty()) step.Pixels = std::move(pixels);
    else step.Pixels = {};
}

// Pixels kept as they are are handed over; packed ones are unpacked into a buffer of their own,
// leaving the step as it was should that fail.
std::vector<TPixel> THistory::Unpacked(TStep& step) {
    if (step.Packed.empty()) return std::exchange(step.Pixels, {});
    std::vector<TPixel> pixels(step.PixelCount);
    packer_.Unpack(step.Packed, pixels);
    return pixels;
}

// The oldest undo steps go first, then the farthest redo steps; the newest step of `latest`,
// the one just kept or taken, stays.
void THistory::Trim(const std::deque<TStep>& latest) {
    const auto spare = [&](const std::deque<TStep>& steps) { return steps.size() > (&steps == &latest ? 1u : 0u); };
    std::size_t stored = StoredBytes();
    while (stored > budget_ && (spare(done_) || spare(undone_))) {
        std::deque<TStep>& oldest = spare(done_) ? done_ : undone_;
        stored -= oldest.front().Bytes();
        oldest.pop_front();
    }
}

}  // namespace drawing
