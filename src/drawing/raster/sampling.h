#pragma once

#include <algorithm>
#include <cstdint>

namespace drawing::raster {

// A pixel belongs to a wide stroke when the point (x + kSampleOffset, y + kSampleOffset) lies in
// the closed shape: the small offset breaks ties on the boundary, so that a pen of width w
// covers exactly w rows of a horizontal line.
constexpr double kSampleOffset = 1.0 / 256;

// Floor and ceiling of a double clamped to ±1e15: still whole numbers there and far beyond any
// surface, so the conversions cannot overflow.
inline std::int64_t ClampedFloor(double value) {
    const double clamped = std::clamp(value, -1e15, 1e15);
    const auto truncated = std::int64_t(clamped);
    return double(truncated) > clamped ? truncated - 1 : truncated;
}
inline std::int64_t ClampedCeil(double value) { return -ClampedFloor(-value); }

// The first and last pixel whose sample lies in [low, …] and […, high].
inline std::int64_t FirstPixelFrom(double low) { return ClampedCeil(low - kSampleOffset); }
inline std::int64_t LastPixelTo(double high) { return ClampedFloor(high - kSampleOffset); }

// The rows whose samples lie in [low, high], cut to the surface: [First, Last].
struct TRowRange {
    std::int64_t First, Last;
};
inline TRowRange VisibleRows(double low, double high, std::int32_t surfaceHeight) {
    return {std::max<std::int64_t>(FirstPixelFrom(low), 0), std::min<std::int64_t>(LastPixelTo(high), surfaceHeight - 1)};
}

}  // namespace drawing::raster
