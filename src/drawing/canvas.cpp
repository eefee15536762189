#include "drawing/canvas.h"

#include <algorithm>
#include <cstring>

#include "drawing/raster/box.h"
#include "drawing/raster/capsule.h"
#include "drawing/raster/ellipse.h"
#include "drawing/raster/rectangle.h"
#include "drawing/raster/span_painter.h"
#include "drawing/raster/thin_line.h"
#include "drawing/region.h"

namespace drawing {

using raster::TBox;
using raster::TSpanPainter;

void TCanvas::LineTo(std::int32_t x, std::int32_t y) {
    BeginPainting();
    const TPoint from = PenPos;
    PenPos = {x, y};
    if (from == PenPos) return;
    TSpanPainter pen(surface_, PixelOf(Pen.Color), bsSolid, PaintedRows());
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
    BeginPainting();
    const TBox box = TBox::FromCorners(x1, y1, x2, y2);
    if (box.IsEmpty()) return;

    TSpanPainter brush(surface_, PixelOf(Brush.Color), Brush.Style, PaintedRows());
    TSpanPainter pen(surface_, PixelOf(Pen.Color), bsSolid, PaintedRows());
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
    BeginPainting();
    if (rect.IsEmpty()) return;
    TSpanPainter brush(surface_, PixelOf(Brush.Color), Brush.Style, PaintedRows());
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
    const auto width = std::int32_t(right - left);
    const TRect target{std::int32_t(left), std::int32_t(top), std::int32_t(right), std::int32_t(bottom)};
    const bool putBack = IsPutBack(x, y, source);
    restoredFrom_ = nullptr;
    if (!putBack) {
        // memmove: the source may be the surface itself.
        for (std::int64_t row = top; row < bottom; ++row)
            std::memmove(surface_.Row(std::int32_t(row)).data() + left,
                         source.Row(std::int32_t(row - y)).data() + (left - x), std::size_t(width) * sizeof(TPixel));
        Report(target);
    } else {
        // The surface differs from the bitmap last put back whole only where this canvas has
        // painted since: that is all that is copied and reported.
        TRegionBuilder changed;
        painted_.ForEach([&](std::int32_t row, std::int32_t from, std::int32_t to) {
            std::memcpy(surface_.Row(row).data() + from, source.Row(row).data() + from, std::size_t(to - from) * sizeof(TPixel));
            changed.Add(row, from, to);
        });
        for (const TRect& rect : changed.Rectangles()) Report(rect);
    }
    painted_.Clear();
    if (x == 0 && y == 0 && source.Width() == surface_.Width() && source.Height() == surface_.Height() && &source != &surface_) {
        restoredFrom_ = &source;
        restoredRevision_ = source.Revision();
        surfaceRevision_ = surface_.Revision();
    }
}

// Whether `source` is the bitmap put back whole last time, unchanged since, onto a surface that
// only this canvas has changed since, all of which it remembers.
bool TCanvas::IsPutBack(std::int32_t x, std::int32_t y, const TBitmap& source) const {
    return x == 0 && y == 0 && &source == restoredFrom_ && source.Revision() == restoredRevision_ &&
           surface_.Revision() == surfaceRevision_ && painted_.Fits(surface_);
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
    BeginPainting();
    const std::int32_t width = std::min(image.Width, surface_.Width());
    const std::int32_t height = std::min(image.Height, surface_.Height());
    if (image.Pixels == nullptr || width <= 0 || height <= 0) return;
    for (std::int32_t y = 0; y < height; ++y) {
        const std::uint32_t* source = image.Pixels + std::ptrdiff_t(y) * image.Stride;
        TPixel* row = surface_.Row(y).data();
        for (std::int32_t x = 0; x < width; ++x) row[x] = BlendPixel(source[x], row[x]);
        if (TDirtyRows* painted = PaintedRows()) painted->MarkRow(y, 0, width);
    }
    Report({0, 0, width, height});
}

// Anything else that changed the surface since this canvas last painted ends what it knows.
void TCanvas::BeginPainting() {
    if (surface_.Revision() != surfaceRevision_) restoredFrom_ = nullptr;
}

void TCanvas::Report(const TRect& touched) {
    if (touched.IsEmpty()) return;
    // What was painted is marked span by span; the surface has changed by nothing else.
    if (restoredFrom_ != nullptr) surfaceRevision_ = surface_.Revision();
    if (onChange_) onChange_(touched);
}

}  // namespace drawing
