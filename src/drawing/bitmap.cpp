/*
 * Resizing discards the old pixels, fills the new block with black and moves the revision on, even
 * at an unchanged size.
 */
#include "drawing/bitmap.h"

#include <algorithm>

#include "drawing/color_names.h"

namespace drawing {

void TBitmap::SetSize(std::int32_t width, std::int32_t height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    if (width_ == 0 || height_ == 0) width_ = height_ = 0;
    pixels_.assign(std::size_t(width_) * height_, PlainColorToPixel(clBlack));
    Touch();
}

}  // namespace drawing
