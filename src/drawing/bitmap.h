#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "drawing/color.h"
#include "drawing/geometry.h"

namespace drawing {

// A block of pixels. A new bitmap is empty; SetSize makes it black.
class TBitmap {
public:
    TBitmap() = default;
    TBitmap(std::int32_t width, std::int32_t height) { SetSize(width, height); }

    void SetSize(std::int32_t width, std::int32_t height);
    // Makes this bitmap an independent copy of `source`.
    void Assign(const TBitmap& source) { *this = source; }

    std::int32_t Width() const { return width_; }
    std::int32_t Height() const { return height_; }
    bool Empty() const { return width_ == 0 || height_ == 0; }
    TRect Bounds() const { return {0, 0, width_, height_}; }

    TPixel Pixel(std::int32_t x, std::int32_t y) const { return pixels_[Index(x, y)]; }
    void SetPixel(std::int32_t x, std::int32_t y, TPixel pixel) { pixels_[Index(x, y)] = pixel; }
    std::span<TPixel> Row(std::int32_t y) { return {pixels_.data() + Index(0, y), std::size_t(width_)}; }
    std::span<const TPixel> Row(std::int32_t y) const {
        return {pixels_.data() + Index(0, y), std::size_t(width_)};
    }
    const TPixel* Bits() const { return pixels_.data(); }
    // Trades the pixels for as many others, row after row, without copying them.
    void SwapPixels(std::vector<TPixel>& pixels) {
        if (pixels.size() == pixels_.size()) pixels_.swap(pixels);
    }

    bool operator==(const TBitmap&) const = default;

private:
    std::size_t Index(std::int32_t x, std::int32_t y) const { return std::size_t(y) * width_ + x; }

    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::vector<TPixel> pixels_;
};

}  // namespace drawing
