#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "drawing/geometry.h"

namespace drawing {

// The columns of each row of a picture that may have changed: one range a row, cut to the
// picture, so that whoever copies or compares what changed visits only those.
class TDirtyRows {
public:
    TDirtyRows(std::int32_t width, std::int32_t height);

    std::int32_t Width() const { return width_; }
    std::int32_t Height() const { return std::int32_t(rows_.size()); }

    // Marks the rectangle, cut to the picture.
    void Mark(const TRect& rect);
    // Marks what `other`, of a picture of the same size, marks.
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

    // Calls visit(y, left, right) for every marked row, from the top.
    template <class Visit>
    void ForEach(Visit&& visit) const {
        for (std::int32_t y = top_; y < bottom_; ++y) {
            const TRowMarks row = rows_[std::size_t(y)];
            if (row.Left < row.Right) visit(y, row.Left, row.Right);
        }
    }

private:
    struct TRowMarks {
        std::int32_t Left, Right;  // unmarked when Left >= Right
    };
    // An unmarked row that any range widens to itself, so that joining is a minimum and a maximum.
    static constexpr TRowMarks kUnmarked{std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min()};
    static void Join(TRowMarks& row, std::int32_t left, std::int32_t right) {
        row = TRowMarks{std::min(row.Left, left), std::max(row.Right, right)};
    }

    std::int32_t width_;
    std::vector<TRowMarks> rows_;
    std::int32_t top_, bottom_;  // rows outside [top_, bottom_) are unmarked
};

}  // namespace drawing
