#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "drawing/raster/span_painter.h"

namespace drawing::raster {

// Wide strokes live in continuous coordinates where pixel (x, y) is the point (x, y). A pixel
// belongs to a stroke when the point (x + kSampleOffset, y + kSampleOffset) lies in the closed
// shape: the small offset breaks ties on the boundary, so that a pen of width w covers exactly
// w rows of a horizontal line.
constexpr double kSampleOffset = 1.0 / 256;

struct TPointF {
    double X = 0;
    double Y = 0;
};

// A closed range of x (or y) in continuous coordinates.
struct TInterval {
    double Low = 0;
    double High = 0;
};

// Floor and ceiling of a double clamped to ±1e15: still whole numbers there and far beyond any
// surface, so the conversions cannot overflow. Inline, as they run for every span.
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
TRowRange VisibleRows(double low, double high, std::int32_t surfaceHeight);

// Paints row y of a wide outline: the pixels whose samples lie in `outer` but not strictly
// inside `inner` with the pen, and those strictly inside (the interior it leaves) with the brush.
inline void PaintRingRow(TSpanPainter& pen, TSpanPainter& brush, std::int64_t y, const std::optional<TInterval>& outer,
                         const std::optional<TInterval>& inner) {
    if (!outer) return;
    const std::int64_t first = FirstPixelFrom(outer->Low), last = LastPixelTo(outer->High);
    const std::int64_t holeFirst = inner ? LastPixelTo(inner->Low) + 1 : 0;
    const std::int64_t holeLast = inner ? FirstPixelFrom(inner->High) - 1 : -1;
    if (holeFirst > holeLast) return pen.Fill(y, first, last + 1);
    pen.Fill(y, first, std::min(last, holeFirst - 1) + 1);
    brush.Fill(y, std::max(first, holeFirst), std::min(last, holeLast) + 1);
    pen.Fill(y, std::max(first, holeLast + 1), last + 1);
}

}  // namespace drawing::raster
