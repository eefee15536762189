#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

namespace drawing {

// A picture from outside the program, as a paste brings it from its decoder to the canvas:
// pixels 0xAARRGGBB, alpha not premultiplied, row after row. A new one is transparent.
class TArgbImage {
public:
    TArgbImage() = default;
    TArgbImage(std::int32_t width, std::int32_t height)
        : width_(std::max(width, 0)), height_(width_ > 0 ? std::max(height, 0) : 0), pixels_(std::size_t(width_) * std::size_t(height_)) {
        if (height_ == 0) width_ = 0;
    }

    std::int32_t Width() const { return width_; }
    std::int32_t Height() const { return height_; }
    bool Empty() const { return pixels_.empty(); }

    std::span<std::uint32_t> Row(std::int32_t y) { return {pixels_.data() + std::size_t(y) * std::size_t(width_), std::size_t(width_)}; }
    std::span<const std::uint32_t> Row(std::int32_t y) const {
        return {pixels_.data() + std::size_t(y) * std::size_t(width_), std::size_t(width_)};
    }

private:
    std::int32_t width_ = 0, height_ = 0;
    std::vector<std::uint32_t> pixels_;
};

}  // namespace drawing
