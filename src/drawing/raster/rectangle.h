#pragma once

#include "drawing/raster/box.h"
#include "drawing/raster/span_painter.h"

namespace drawing::raster {

void PaintBox(TSpanPainter& painter, const TBox& box);
// A one-pixel outline on the box's own border pixels, the brush inside it.
void PaintBoxWithBorder(TSpanPainter& pen, TSpanPainter& brush, const TBox& box);
// A wide outline centred on the box's edges (the box grown by `radius` with round corners,
// less the box shrunk by `radius`) and the brush on what it leaves inside.
void PaintBoxWithOutline(TSpanPainter& pen, TSpanPainter& brush, const TBox& box, double radius);

}  // namespace drawing::raster
