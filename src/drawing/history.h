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
// each run of changed pixels, packed where that pays. Undo and redo swap a step's pixels with
// the picture's.
//
// It must be told of everything painted (the canvas's reports), and the picture keeps its size.
// Undo and redo change the picture themselves: they return where, for the screen to be told.
// Whatever fails for want of memory (keeping a step, taking one back) fails before anything
// changes: the picture and the history stay as they were, and the failure goes to the caller.
class THistory {
public:
    // 62 MiB of steps: with the heap's own waste around them the history stays within 64 MiB.
    static constexpr std::size_t kDefaultBudget = std::size_t(62) << 20;

    // Starts from the picture as it is now; the oldest steps go once the stored bytes would
    // pass `budget`.
    explicit THistory(TBitmap& picture, std::size_t budget = kDefaultBudget);

    // Forgets every step: the picture as it is now is where the past begins.
    void Forget();
    // What the canvas reported as painted since the last step's end.
    void Changed(const TDirtyRows& rows) { dirty_.Mark(rows); }
    // Ends a step: true when it changed a pixel and so became one.
    bool EndStep();
    // Puts the picture back as it was at the last step's end, where it was painted since. For
    // a step that could not be kept; needs no memory. The screen was told of those rows when
    // they were painted.
    void Revert();

    // Each returns the rectangles whose pixels it changed: nothing when there is no step to take.
    std::vector<TRect> Undo();
    std::vector<TRect> Redo();

    std::size_t UndoCount() const { return done_.size(); }
    std::size_t RedoCount() const { return undone_.size(); }
    // What the steps hold, their bookkeeping included, counted afresh.
    std::size_t StoredBytes() const;

private:
    // Pixels a step changed on one row.
    struct TRun {
        std::int32_t X, Y, Length;
    };
    struct TStep {
        std::vector<TRun> Runs;
        std::size_t PixelCount = 0;
        // The runs' pixels, one after another: in Packed where they pack, else in Pixels.
        std::vector<TPixel> Pixels;
        std::vector<std::byte> Packed;
        std::size_t Bytes() const;
        // Runs of one column range on consecutive rows make one rectangle.
        std::vector<TRect> Rectangles() const;
    };
    // The runs painted since the last step's end and their pixels then.
    TStep Difference();
    std::vector<TRect> Take(std::deque<TStep>& from, std::deque<TStep>& to);
    // Packs the step's pixels where that pays (and memory allows); gives them back for a swap.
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
    TPixelPacker packer_;
};

}  // namespace drawing
