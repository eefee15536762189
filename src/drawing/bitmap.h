#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "drawing/color.h"
#include "drawing/geometry.h"

namespace drawing {

// A block of pixels. A new bitmap is empty; SetSize makes it black.
class TBitmap {
public:
    TBitmap() = default;
    TBitmap(std::int32_t width, std::int32_t height) { SetSize(width, height); }
    TBitmap(const TBitmap& other) : width_(other.width_), height_(other.height_), pixels_(other.pixels_) {}
    TBitmap(TBitmap&& other) noexcept : width_(other.width_), height_(other.height_), pixels_(std::move(other.pixels_)) {
        other.width_ = other.height_ = 0;
        other.pixels_.clear();
        other.Touch();
    }
    TBitmap& operator=(const TBitmap& other) {
        width_ = other.width_, height_ = other.height_, pixels_ = other.pixels_;
        Touch();
        return *this;
    }
    TBitmap& operator=(TBitmap&& other) noexcept {
        width_ = other.width_, height_ = other.height_, pixels_ = std::move(other.pixels_);
        other.width_ = other.height_ = 0;
        other.pixels_.clear();
        other.Touch();
        Touch();
        return *this;
    }

    void SetSize(std::int32_t width, std::int32_t height);
    // Makes this bitmap an independent copy of `source`.
    void Assign(const TBitmap& source) { *this = source; }

    std::int32_t Width() const { return width_; }
    std::int32_t Height() const { return height_; }
    bool Empty() const { return width_ == 0 || height_ == 0; }
    TRect Bounds() const { return {0, 0, width_, height_}; }

    TPixel Pixel(std::int32_t x, std::int32_t y) const { return pixels_[Index(x, y)]; }
    void SetPixel(std::int32_t x, std::int32_t y, TPixel pixel) {
        Touch();
        pixels_[Index(x, y)] = pixel;
    }
    std::span<TPixel> Row(std::int32_t y) {
        Touch();
        return {pixels_.data() + Index(0, y), std::size_t(width_)};
    }
    std::span<const TPixel> Row(std::int32_t y) const {
        return {pixels_.data() + Index(0, y), std::size_t(width_)};
    }
    const TPixel* Bits() const { return pixels_.data(); }
    // The pixels, row after row, to be changed.
    TPixel* BitsToChange() {
        Touch();
        return pixels_.data();
    }
    // Trades the pixels for as many others, row after row, without copying them.
    void SwapPixels(std::vector<TPixel>& pixels) {
        Touch();
        if (pixels.size() == pixels_.size()) pixels_.swap(pixels);
    }
    // A number that changes whenever the pixels may have, and that no other bitmap's pixels
    // ever had: equal revisions mean the same, untouched pixels.
    std::uint64_t Revision() const { return revision_; }

    bool operator==(const TBitmap& other) const {
        return width_ == other.width_ && height_ == other.height_ && pixels_ == other.pixels_;
    }

private:
    std::size_t Index(std::int32_t x, std::int32_t y) const { return std::size_t(y) * width_ + x; }
    void Touch() { revision_ = ++lastRevision_; }

    static inline std::uint64_t lastRevision_ = 0;  // the program paints from one thread
    std::uint64_t revision_ = ++lastRevision_;
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::vector<TPixel> pixels_;
};

}  // namespace drawing
