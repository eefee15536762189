#include "drawing/canvas.h"

#include <algorithm>
#include <cstring>

#include "drawing/raster/box.h"
#include "drawing/raster/capsule.h"
#include "drawing/raster/ellipse.h"
#include "drawing/raster/rectangle.h"
#include "drawing/raster/row_spans.h"
#include "drawing/raster/span_painter.h"
#include "drawing/raster/thin_line.h"

namespace drawing {

using raster::TBox;
using raster::TRowSpans;
using raster::TSpanPainter;

void TCanvas::LineTo(std::int32_t x, std::int32_t y) {
    const TPoint from = PenPos;
    PenPos = {x, y};
    if (from == PenPos) return;
    TSpanPainter pen(surface_, PixelOf(Pen.Color));
    if (PenIsWide()) {
        TRowSpans spans(surface_.Height());
        raster::AddCapsule(spans, surface_.Width(), surface_.Height(), {double(from.X), double(from.Y)},
                           {double(x), double(y)}, PenRadius());
        spans.PaintInto(pen);
    } else {
        raster::PaintThinLine(pen, from, PenPos);
    }
    Report(pen.Touched());
}

void TCanvas::Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    PaintShape(TShape::Rectangle, x1, y1, x2, y2);
}

void TCanvas::Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    PaintShape(TShape::Ellipse, x1, y1, x2, y2);
}

// Interior first with the brush, then the outline with the pen over it.
void TCanvas::PaintShape(TShape shape, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    const TBox box = TBox::FromCorners(x1, y1, x2, y2);
    if (box.IsEmpty()) return;
    const bool rectangle = shape == TShape::Rectangle;

    TSpanPainter brush(surface_, PixelOf(Brush.Color), Brush.Style);
    rectangle ? raster::PaintBox(brush, box) : raster::PaintEllipse(brush, box);

    TSpanPainter pen(surface_, PixelOf(Pen.Color));
    if (PenIsWide()) {
        TRowSpans spans(surface_.Height());
        const auto add = rectangle ? raster::AddBoxOutline : raster::AddEllipseOutline;
        add(spans, surface_.Width(), surface_.Height(), box, PenRadius());
        spans.PaintInto(pen);
    } else {
        rectangle ? raster::PaintBoxBorder(pen, box) : raster::PaintEllipseBorder(pen, box);
    }
    Report(brush.Touched().United(pen.Touched()));
}

void TCanvas::FillRect(const TRect& rect) {
    if (rect.IsEmpty()) return;
    TSpanPainter brush(surface_, PixelOf(Brush.Color), Brush.Style);
    raster::PaintBox(brush, {rect.Left, rect.Top, rect.Right, rect.Bottom});
    Report(brush.Touched());
}

void TCanvas::Draw(std::int32_t x, std::int32_t y, const TBitmap& source) {
    if (source.Empty()) return;
    const std::int64_t left = std::max<std::int64_t>(x, 0);
    const std::int64_t top = std::max<std::int64_t>(y, 0);
    const std::int64_t right = std::min<std::int64_t>(std::int64_t(x) + source.Width(), surface_.Width());
    const std::int64_t bottom = std::min<std::int64_t>(std::int64_t(y) + source.Height(), surface_.Height());
    if (left >= right || top >= bottom) return;
    for (std::int64_t row = top; row < bottom; ++row) {
        // memmove: the source may be the surface itself.
        const auto from = source.Row(std::int32_t(row - y)).subspan(std::size_t(left - x), std::size_t(right - left));
        std::memmove(surface_.Row(std::int32_t(row)).data() + left, from.data(), from.size_bytes());
    }
    Report({std::int32_t(left), std::int32_t(top), std::int32_t(right), std::int32_t(bottom)});
}

void TCanvas::Report(const TRect& touched) const {
    if (!touched.IsEmpty() && onChange_) onChange_(touched);
}

}  // namespace drawing
