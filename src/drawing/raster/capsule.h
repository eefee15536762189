#pragma once

#include "drawing/raster/continuous.h"
#include "drawing/raster/span_painter.h"

namespace drawing::raster {

// Paints the pixels within `radius` of the segment a–b: a wide line with round ends.
void PaintCapsule(TSpanPainter& painter, TPointF a, TPointF b, double radius);

}  // namespace drawing::raster
