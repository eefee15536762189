#pragma once

#include "drawing/raster/box.h"
#include "drawing/raster/row_spans.h"
#include "drawing/raster/span_painter.h"

namespace drawing::raster {

// The ellipse inscribed in a box touches the box's outer edges; a pixel is inside when its
// centre is inside or on the curve, which keeps the shape symmetric about both axes.
void PaintEllipse(TSpanPainter& painter, const TBox& box);
// The ellipse's own border pixels: those inside with a 4-neighbour outside.
void PaintEllipseBorder(TSpanPainter& painter, const TBox& box);
// A wide outline centred on the curve.
void AddEllipseOutline(TRowSpans& spans, std::int32_t surfaceWidth, std::int32_t surfaceHeight,
                       const TBox& box, double radius);

}  // namespace drawing::raster
