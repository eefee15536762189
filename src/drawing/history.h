#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "drawing/bitmap.h"
#include "drawing/dirty_rows.h"
#include "drawing/geometry.h"
#include "drawing/pixel_packer.h"

namespace drawing {

// The picture's past as a list of steps, each holding only the pixels it changed. It keeps
// one copy of the picture as it was at the last step's end; at the next step's end it compares
// that copy with the picture where the canvas reported changes, and keeps the old pixels of
// each changed row span, packed where that pays. Undo and redo swap a step's pixels with the
// picture's.
//
// It must be told of everything painted (the canvas's reports), and the picture keeps its size.
// Undo and redo change the picture themselves: they return where, for the screen to be told.
class THistory {
public:
    // 62 MiB of steps: with the heap's own waste around them the history stays within 64 MiB.
    static constexpr std::size_t kDefaultBudget = std::size_t(62) << 20;

    // Starts from the picture as it is now; the oldest steps go once the stored bytes would
    // pass `budget`.
    explicit THistory(TBitmap& picture, std::size_t budget = kDefaultBudget);

    // What the canvas reported as painted since the last step's end.
    void Changed(const TDirtyRows& rows) { dirty_.Mark(rows); }
    // Ends a step: true when it changed a pixel and so became one.
    bool EndStep();

    // Each returns the rectangles whose pixels it changed: nothing when there is no step to take.
    std::vector<TRect> Undo();
    std::vector<TRect> Redo();

    std::size_t UndoCount() const { return done_.size(); }
    std::size_t RedoCount() const { return undone_.size(); }
    // What the steps hold, their bookkeeping included.
    std::size_t StoredBytes() const { return storedBytes_; }

private:
    struct TSpan {
        std::int32_t X, Y, Length;
    };
    struct TStep {
        std::vector<TSpan> Spans;
        std::size_t PixelCount = 0;
        // The spans' pixels, one after another: in Packed where they pack, else in Pixels.
        std::vector<TPixel> Pixels;
        std::vector<std::byte> Packed;
        std::size_t Bytes() const;
        // Every pixel of the picture, row after row, as the picture's own buffer holds them.
        bool CoversWhole(const TBitmap& picture) const;
    };
    TStep Difference();
    std::vector<TRect> Swap(TStep& step);
    std::vector<TRect> Take(std::deque<TStep>& from, std::deque<TStep>& to);
    void Push(std::deque<TStep>& to, TStep step);
    void DropRedo();
    // Packs the step's pixels where that pays; gives them back for a swap.
    void Store(TStep& step, std::vector<TPixel> pixels);
    std::vector<TPixel> Unpacked(TStep& step);
    // The oldest steps go while the stored bytes pass the budget.
    void Trim(const std::deque<TStep>& latest);

    TBitmap& picture_;
    TBitmap lastStepEnd_;
    TDirtyRows dirty_;  // painted since the last step's end
    std::deque<TStep> done_;
    std::deque<TStep> undone_;
    std::size_t budget_;
    std::size_t storedBytes_ = 0;
    TPixelPacker packer_;
};

}  // namespace drawing
