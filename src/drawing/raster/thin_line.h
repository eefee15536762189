#pragma once

#include "drawing/geometry.h"
#include "drawing/raster/span_painter.h"

namespace drawing::raster {

// A one-pixel line from `from` towards `to`, without the end point. Step i along the major
// axis lights the minor-axis pixel nearest to the exact line (halves rounded up).
void PaintThinLine(TSpanPainter& painter, TPoint from, TPoint to);

}  // namespace drawing::raster
