#pragma once

#include "drawing/raster/box.h"
#include "drawing/raster/row_spans.h"
#include "drawing/raster/span_painter.h"

namespace drawing::raster {

void PaintBox(TSpanPainter& painter, const TBox& box);
// The box's own border pixels: a one-pixel outline.
void PaintBoxBorder(TSpanPainter& painter, const TBox& box);
// A wide outline centred on the box's edges, with round outer corners.
void AddBoxOutline(TRowSpans& spans, std::int32_t surfaceWidth, std::int32_t surfaceHeight,
                   const TBox& box, double radius);

}  // namespace drawing::raster
