#pragma once

#include <atomic>
#include <cstdint>
#include <span>
#include <vector>

#include "drawing/color.h"
#include "drawing/geometry.h"

namespace drawing {

// A block of opaque pixels, row after row. A new bitmap is empty; SetSize makes it black.
//
// Every way to change the pixels goes through a non-const member, and each of them moves the
// bitmap's revision on: equal revisions mean the same, untouched pixels. That is how a canvas
// knows the snapshot it puts back, and its own surface, are as it left them.
class TBitmap {
public:
    TBitmap() = default;
    TBitmap(std::int32_t width, std::int32_t height) { SetSize(width, height); }
    TBitmap(const TBitmap& other) : width_(other.width_), height_(other.height_), pixels_(other.pixels_) {}
    TBitmap& operator=(const TBitmap& other) {
        width_ = other.width_, height_ = other.height_, pixels_ = other.pixels_;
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
    std::span<const TPixel> Row(std::int32_t y) const { return {pixels_.data() + Index(0, y), std::size_t(width_)}; }
    std::span<TPixel> Row(std::int32_t y) {
        Touch();
        return {pixels_.data() + Index(0, y), std::size_t(width_)};
    }
    const TPixel* Bits() const { return pixels_.data(); }
    TPixel* Bits() {
        Touch();
        return pixels_.data();
    }
    std::uint64_t Revision() const { return revision_; }

    bool operator==(const TBitmap& other) const {
        return width_ == other.width_ && height_ == other.height_ && pixels_ == other.pixels_;
    }

private:
    std::size_t Index(std::int32_t x, std::int32_t y) const { return std::size_t(y) * width_ + x; }
    void Touch() { revision_ = ++lastRevision_; }

    // One count for all bitmaps, so that no two ever share a revision; atomic, as bitmaps may be
    // made on any thread, though each is painted on one only.
    static inline std::atomic<std::uint64_t> lastRevision_ = 0;
    std::uint64_t revision_ = ++lastRevision_;
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::vector<TPixel> pixels_;
};

}  // namespace drawing
