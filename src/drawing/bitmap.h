#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <utility>
#include <vector>

#include "drawing/color.h"
#include "drawing/geometry.h"

namespace drawing {

// A copy between two bitmaps that is made only when needed. Each bitmap holds it until it is
// finished, and finishes it before its pixels are next read or changed from outside.
class TPendingCopy {
public:
    virtual void Finish() = 0;

protected:
    ~TPendingCopy() = default;
};

// A block of pixels. A new bitmap is empty; SetSize makes it black.
class TBitmap {
public:
    TBitmap() = default;
    TBitmap(std::int32_t width, std::int32_t height) { SetSize(width, height); }
    TBitmap(const TBitmap& other) : width_(other.width_), height_(other.height_), pixels_(other.Settled().pixels_) {}
    TBitmap(TBitmap&& other) noexcept : width_(other.width_), height_(other.height_), pixels_(std::move(other.Settled().pixels_)) {
        other.width_ = other.height_ = 0;
        other.pixels_.clear();
        other.Touch();
    }
    ~TBitmap() { FinishPendingCopy(); }
    TBitmap& operator=(const TBitmap& other) {
        FinishPendingCopy();
        width_ = other.width_, height_ = other.height_, pixels_ = other.Settled().pixels_;
        Touch();
        return *this;
    }
    TBitmap& operator=(TBitmap&& other) noexcept {
        FinishPendingCopy();
        width_ = other.width_, height_ = other.height_, pixels_ = std::move(other.Settled().pixels_);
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

    TPixel Pixel(std::int32_t x, std::int32_t y) const { return Settled().pixels_[Index(x, y)]; }
    void SetPixel(std::int32_t x, std::int32_t y, TPixel pixel) {
        FinishPendingCopy();
        Touch();
        pixels_[Index(x, y)] = pixel;
    }
    std::span<TPixel> Row(std::int32_t y) {
        FinishPendingCopy();
        Touch();
        return {pixels_.data() + Index(0, y), std::size_t(width_)};
    }
    std::span<const TPixel> Row(std::int32_t y) const {
        return {Settled().pixels_.data() + Index(0, y), std::size_t(width_)};
    }
    const TPixel* Bits() const { return Settled().pixels_.data(); }
    // The pixels, row after row, to be changed. A pending copy is finished first, unless it is
    // `keeping`'s: then the caller keeps what it changes clear of what is still to be copied.
    TPixel* BitsToChange(const TPendingCopy* keeping = nullptr) {
        if (pending_ != keeping) FinishPendingCopy();
        Touch();
        return pixels_.data();
    }
    // Holds `copy` until it is finished or released, finishing any other first.
    void Hold(TPendingCopy& copy) const {
        if (pending_ != &copy) FinishPendingCopy();
        pending_ = &copy;
    }
    void Release(const TPendingCopy& copy) const {
        if (pending_ == &copy) pending_ = nullptr;
    }
    void FinishPendingCopy() const {
        if (pending_ != nullptr) [[unlikely]]
            pending_->Finish();
    }
    // Trades the pixels for as many others, row after row, without copying them.
    void SwapPixels(std::vector<TPixel>& pixels) {
        FinishPendingCopy();
        Touch();
        if (pixels.size() == pixels_.size()) pixels_.swap(pixels);
    }
    // A number that changes whenever the pixels may have, and that no other bitmap's pixels
    // ever had: equal revisions mean the same, untouched pixels.
    std::uint64_t Revision() const { return revision_; }

    bool operator==(const TBitmap& other) const {
        return width_ == other.width_ && height_ == other.height_ && Settled().pixels_ == other.Settled().pixels_;
    }

private:
    std::size_t Index(std::int32_t x, std::int32_t y) const { return std::size_t(y) * width_ + x; }
    void Touch() { revision_ = ++lastRevision_; }
    const TBitmap& Settled() const {
        FinishPendingCopy();
        return *this;
    }

    static inline std::uint64_t lastRevision_ = 0;  // the program paints from one thread
    std::uint64_t revision_ = ++lastRevision_;
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::vector<TPixel> pixels_;
    mutable TPendingCopy* pending_ = nullptr;
};

// Copies `count` pixels between two bitmaps. The few pixels a moving outline changes in a row
// are copied by two overlapping moves in place, where a call would cost more than the copy.
inline void CopyPixels(TPixel* to, const TPixel* from, std::size_t count) {
    if (count >= 4 && count <= 8) {
        std::memcpy(to, from, 4 * sizeof(TPixel));
        std::memcpy(to + count - 4, from + count - 4, 4 * sizeof(TPixel));
    } else if (count >= 2 && count < 4) {
        std::memcpy(to, from, 2 * sizeof(TPixel));
        std::memcpy(to + count - 2, from + count - 2, 2 * sizeof(TPixel));
    } else if (count == 1) {
        *to = *from;
    } else if (count > 8) {
        std::memcpy(to, from, count * sizeof(TPixel));
    }
}

}  // namespace drawing
