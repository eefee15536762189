#include "drawing/canvas.h"

#include <algorithm>
#include <cstring>

#include "drawing/raster/box.h"
#include "drawing/raster/capsule.h"
#include "drawing/raster/ellipse.h"
#include "drawing/raster/rectangle.h"
#include "drawing/raster/span_painter.h"
#include "drawing/raster/thin_line.h"

namespace drawing {

using raster::TBox;
using raster::TSpanPainter;

void TCanvas::LineTo(std::int32_t x, std::int32_t y) {
    const TPoint from = PenPos;
    PenPos = {x, y};
    if (from == PenPos) return;
    TSpanPainter pen(surface_, PixelOf(Pen.Color));
    if (PenIsWide()) {
        raster::PaintCapsule(pen, {double(from.X), double(from.Y)}, {double(x), double(y)}, PenRadius());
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

void TCanvas::PaintShape(TShape shape, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    const TBox box = TBox::FromCorners(x1, y1, x2, y2);
    if (box.IsEmpty()) return;

    TSpanPainter brush(surface_, PixelOf(Brush.Color), Brush.Style);
    TSpanPainter pen(surface_, PixelOf(Pen.Color));
    // Each pixel is painted once: the outline where it lies, the brush on what it leaves inside.
    if (shape == TShape::Rectangle) {
        PenIsWide() ? raster::PaintBoxWithOutline(pen, brush, box, PenRadius()) : raster::PaintBoxWithBorder(pen, brush, box);
    } else {
        PenIsWide() ? raster::PaintEllipseWithOutline(pen, brush, box, PenRadius())
                    : raster::PaintEllipseWithBorder(pen, brush, box);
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
    const auto width = std::size_t(right - left);
    // memmove: the source may be the surface itself.
    if (x == 0 && width == std::size_t(surface_.Width()) && width == std::size_t(source.Width())) {
        const std::size_t rows = std::size_t(bottom - top);
        std::memmove(surface_.Row(std::int32_t(top)).data(), source.Row(std::int32_t(top - y)).data(), rows * width * sizeof(TPixel));
    } else {
        for (std::int64_t row = top; row < bottom; ++row)
            std::memmove(surface_.Row(std::int32_t(row)).data() + left,
                         source.Row(std::int32_t(row - y)).data() + (left - x), width * sizeof(TPixel));
    }
    Report({std::int32_t(left), std::int32_t(top), std::int32_t(right), std::int32_t(bottom)});
}

namespace {

// One channel of `over` laid on `under` with opacity alpha / 255, rounded to the nearest.
std::uint32_t BlendChannel(std::uint32_t over, std::uint32_t under, std::uint32_t alpha) {
    return (over * alpha + under * (255 - alpha) + 127) / 255;
}

TPixel BlendPixel(std::uint32_t argb, TPixel under) {
    const std::uint32_t alpha = argb >> 24;
    if (alpha == 255) return argb & 0xFFFFFF;
    if (alpha == 0) return under;
    TPixel blended = 0;
    for (int shift : {0, 8, 16})
        blended |= BlendChannel(argb >> shift & 0xFF, under >> shift & 0xFF, alpha) << shift;
    return blended;
}

}  // namespace

void TCanvas::PasteImage(const TArgbImage& image) {
    const std::int32_t width = std::min(image.Width, surface_.Width());
    const std::int32_t height = std::min(image.Height, surface_.Height());
    if (image.Pixels == nullptr || width <= 0 || height <= 0) return;
    for (std::int32_t y = 0; y < height; ++y) {
        const std::uint32_t* source = image.Pixels + std::ptrdiff_t(y) * image.Stride;
        TPixel* row = surface_.Row(y).data();
        for (std::int32_t x = 0; x < width; ++x) row[x] = BlendPixel(source[x], row[x]);
    }
    Report({0, 0, width, height});
}

void TCanvas::Report(const TRect& touched) const {
    if (!touched.IsEmpty() && onChange_) onChange_(touched);
}

}  // namespace drawing
