#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "drawing/bitmap.h"
#include "drawing/geometry.h"

namespace drawing {

// The columns of each row of a picture that may have changed since it was last compared with a
// copy: one range a row, so that a comparison visits only those.
class TDirtyRows {
public:
    explicit TDirtyRows(std::int32_t width = 0, std::int32_t height = 0) { Resize(width, height); }

    // Forgets everything, for a picture of this size.
    void Resize(std::int32_t width, std::int32_t height);
    bool Fits(const TBitmap& picture) const {
        return width_ == picture.Width() && rows_.size() == std::size_t(picture.Height());
    }
    // Marks the rectangle, cut to the picture.
    void Mark(const TRect& rect);
    // Marks what `other` marks, cut to the picture.
    void Mark(const TDirtyRows& other);
    // Marks [left, right) of row y, which must be a non-empty range on the picture.
    void MarkRow(std::int32_t y, std::int32_t left, std::int32_t right) {
        Join(rows_[std::size_t(y)], left, right);
        top_ = std::min(top_, y), bottom_ = std::max(bottom_, y + 1);
    }
    void Clear();
    bool Empty() const { return top_ >= bottom_; }
    // The smallest rectangle around everything marked.
    TRect Bounds() const;

    // Calls visit(y, left, right) for every dirty row, from the top.
    template <class Visit>
    void ForEach(Visit&& visit) const {
        for (std::int32_t y = top_; y < bottom_; ++y) {
            const TRow row = rows_[std::size_t(y)];
            if (row.Left < row.Right) visit(y, row.Left, row.Right);
        }
    }

private:
    struct TRow {
        std::int32_t Left, Right;  // empty when Left >= Right
    };
    // An empty row that any range widens to itself, so that joining rows is a minimum and a
    // maximum, which the processor does for several rows at once.
    static constexpr TRow kEmpty{std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min()};
    // Widens `row` to take in [left, right), which is non-empty or kEmpty.
    static void Join(TRow& row, std::int32_t left, std::int32_t right) {
        row = TRow{std::min(row.Left, left), std::max(row.Right, right)};
    }
    std::int32_t width_ = 0;
    std::vector<TRow> rows_;
    std::int32_t top_ = 0, bottom_ = 0;  // the rows that may be dirty
};

}  // namespace drawing
