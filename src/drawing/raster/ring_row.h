#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>

#include "drawing/raster/continuous.h"
#include "drawing/raster/sampling.h"
#include "drawing/raster/span_painter.h"

namespace drawing::raster {

// Paints row y of a wide outline: the pixels whose samples lie in `outer` but not strictly
// inside `inner` with the pen, and those strictly inside (the interior it leaves) with the brush.
inline void PaintRingRow(TSpanPainter& pen, TSpanPainter& brush, std::int64_t y, const std::optional<TExtent>& outer,
                         const std::optional<TExtent>& inner) {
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
