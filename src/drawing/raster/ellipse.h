#pragma once

#include "drawing/raster/box.h"
#include "drawing/raster/span_painter.h"

namespace drawing::raster {

// The ellipse inscribed in a box touches the box's outer edges. Its pixels are those whose
// centre is inside or on the curve, which keeps the shape symmetric about both axes; a
// one-pixel outline takes those of them with a 4-neighbour outside, the brush the rest.
void PaintEllipseWithBorder(TSpanPainter& pen, TSpanPainter& brush, const TBox& box);
// A wide outline centred on the curve (the points within `radius` of it) and the brush on
// what it leaves inside.
void PaintEllipseWithOutline(TSpanPainter& pen, TSpanPainter& brush, const TBox& box, double radius);

}  // namespace drawing::raster
