/*
 * Integer points and half-open rectangles, where an empty rectangle counts as no area at all,
 * wherever its corners lie.
 */
#pragma once

#include <algorithm>
#include <cstdint>

namespace drawing {

struct TPoint {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    bool operator==(const TPoint&) const = default;
};

// Right and bottom are exclusive.
struct TRect {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;

    bool operator==(const TRect&) const = default;
    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    // Widened before subtracting, as the distance between two 32-bit edges may not fit in 32 bits;
    // negative when the edges are inverted.
    std::int64_t Width() const { return std::int64_t(Right) - Left; }
    std::int64_t Height() const { return std::int64_t(Bottom) - Top; }

    bool Contains(std::int64_t x, std::int64_t y) const {
        return x >= Left && x < Right && y >= Top && y < Bottom;
    }
    bool Contains(const TRect& other) const {
        return other.IsEmpty() || (other.Left >= Left && other.Top >= Top &&
                                   other.Right <= Right && other.Bottom <= Bottom);
    }
    TRect United(const TRect& other) const {
        // An empty side is dropped, so a default rectangle can start a running union: with {5, 5,
        // 8, 6} it gives just that, not {0, 0, 8, 6}.
        if (IsEmpty()) return other;
        if (other.IsEmpty()) return *this;
        return {std::min(Left, other.Left), std::min(Top, other.Top),
                std::max(Right, other.Right), std::max(Bottom, other.Bottom)};
    }
};

}  // namespace drawing
