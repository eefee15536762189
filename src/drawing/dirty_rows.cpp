#include "drawing/dirty_rows.h"

#include <algorithm>

namespace drawing {

void TDirtyRows::Resize(std::int32_t width, std::int32_t height) {
    width_ = width;
    rows_.assign(std::size_t(std::max(height, 0)), TRow{0, 0});
    top_ = std::int32_t(rows_.size());
    bottom_ = 0;
}

void TDirtyRows::Mark(const TRect& rect) {
    const std::int32_t left = std::max(rect.Left, 0), right = std::min(rect.Right, width_);
    const std::int32_t top = std::max(rect.Top, 0), bottom = std::min(rect.Bottom, std::int32_t(rows_.size()));
    if (left >= right || top >= bottom) return;
    for (std::int32_t y = top; y < bottom; ++y) MarkRow(y, left, right);
}

void TDirtyRows::Clear() {
    if (top_ < bottom_) std::fill(rows_.begin() + top_, rows_.begin() + bottom_, TRow{0, 0});
    top_ = std::int32_t(rows_.size());
    bottom_ = 0;
}

}  // namespace drawing
