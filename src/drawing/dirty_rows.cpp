/*
 * Keeps one column range per row, and a bracket of rows, top_ to bottom_, around those marked, so
 * that visiting, merging and clearing pass over the rows outside it.
 */
#include "drawing/dirty_rows.h"

#include <cassert>

namespace drawing {

// The bracket starts inverted, so the first mark's minimum and maximum set both ends. Height()
// reads rows_, which must therefore be declared before top_.
TDirtyRows::TDirtyRows(std::int32_t width, std::int32_t height)
    : width_(std::max(width, 0)), rows_(std::size_t(std::max(height, 0)), kUnmarked), top_(Height()), bottom_(0) {}

TRect TDirtyRows::Bounds() const {
    TRect bounds;
    ForEach([&](std::int32_t y, std::int32_t left, std::int32_t right) { bounds = bounds.United({left, y, right, y + 1}); });
    return bounds;
}

void TDirtyRows::Mark(const TRect& rect) {
    const std::int32_t left = std::max(rect.Left, 0), right = std::min(rect.Right, width_);
    const std::int32_t top = std::max(rect.Top, 0), bottom = std::min(rect.Bottom, Height());
    if (left >= right || top >= bottom) return;
    // Joining also covers the gap between: [2, 4) and then [8, 9) leave [2, 9).
    for (std::int32_t y = top; y < bottom; ++y) Join(rows_[std::size_t(y)], left, right);
    top_ = std::min(top_, top), bottom_ = std::max(bottom_, bottom);
}

void TDirtyRows::Mark(const TDirtyRows& other) {
    assert(other.width_ == width_ && other.rows_.size() == rows_.size());
    for (std::int32_t y = other.top_; y < other.bottom_; ++y)
        Join(rows_[std::size_t(y)], other.rows_[std::size_t(y)].Left, other.rows_[std::size_t(y)].Right);
    if (!other.Empty()) top_ = std::min(top_, other.top_), bottom_ = std::max(bottom_, other.bottom_);
}

void TDirtyRows::Clear() {
    // An empty bracket is inverted, and std::fill must not get a reversed range.
    if (top_ < bottom_) std::fill(rows_.begin() + top_, rows_.begin() + bottom_, kUnmarked);
    top_ = Height();
    bottom_ = 0;
}

}  // namespace drawing
