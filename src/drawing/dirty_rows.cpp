#include "drawing/dirty_rows.h"

#include <algorithm>

namespace drawing {

void TDirtyRows::Resize(std::int32_t width, std::int32_t height) {
    width_ = width;
    rows_.assign(std::size_t(std::max(height, 0)), kEmpty);
    top_ = bottom_ = 0;
    Clear();
}

TRect TDirtyRows::Bounds() const {
    TRect bounds;
    ForEach([&](std::int32_t y, std::int32_t left, std::int32_t right) { bounds = bounds.United({left, y, right, y + 1}); });
    return bounds;
}

void TDirtyRows::Mark(const TRect& rect) {
    const std::int32_t left = std::max(rect.Left, 0), right = std::min(rect.Right, width_);
    const std::int32_t top = std::max(rect.Top, 0), bottom = std::min(rect.Bottom, std::int32_t(rows_.size()));
    if (left >= right || top >= bottom) return;
    // The bounds are set once, for the reason given below.
    for (std::int32_t y = top; y < bottom; ++y) Join(rows_[std::size_t(y)], left, right);
    top_ = std::min(top_, top), bottom_ = std::max(bottom_, bottom);
}

void TDirtyRows::Mark(const TDirtyRows& other) {
    if (other.width_ == width_ && other.rows_.size() == rows_.size()) {
        // Of the same picture, no row needs cutting; nothing marked yet, as after a comparison,
        // the other's rows are this one's.
        if (other.Empty()) return;
        if (Empty()) std::copy(other.rows_.begin() + other.top_, other.rows_.begin() + other.bottom_, rows_.begin() + other.top_);
        else
            for (std::int32_t y = other.top_; y < other.bottom_; ++y)
                Join(rows_[std::size_t(y)], other.rows_[std::size_t(y)].Left, other.rows_[std::size_t(y)].Right);
        top_ = std::min(top_, other.top_), bottom_ = std::max(bottom_, other.bottom_);
        return;
    }
    // The bounds are kept in locals: written through `this` in the loop, each row would wait
    // for the last row's stores.
    std::int32_t top = top_, bottom = bottom_;
    const std::int32_t end = std::min(other.bottom_, std::int32_t(rows_.size()));
    for (std::int32_t y = other.top_; y < end; ++y) {
        const TRow mark{std::max(other.rows_[std::size_t(y)].Left, 0), std::min(other.rows_[std::size_t(y)].Right, width_)};
        if (mark.Left >= mark.Right) continue;
        Join(rows_[std::size_t(y)], mark.Left, mark.Right);
        top = std::min(top, y), bottom = y + 1;
    }
    top_ = top, bottom_ = std::max(bottom_, bottom);
}

void TDirtyRows::Clear() {
    if (top_ < bottom_) std::fill(rows_.begin() + top_, rows_.begin() + bottom_, kEmpty);
    top_ = std::int32_t(rows_.size());
    bottom_ = 0;
}

}  // namespace drawing
