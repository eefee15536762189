#include "drawing/canvas.h"

#include <algorithm>
#include <cassert>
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
    BeginPainting();
    const TPoint from = PenPos;
    PenPos = {x, y};
    if (from == PenPos) return;
    TSpanPainter pen = Painter(PixelOf(Pen.Color), bsSolid);
    if (PenIsWide()) {
        raster::PaintCapsule(pen, {double(from.X), double(from.Y)}, {double(x), double(y)}, PenRadius());
    } else {
        raster::PaintThinLine(pen, from, PenPos);
    }
    ReportPainted();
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

    TSpanPainter brush = Painter(PixelOf(Brush.Color), Brush.Style);
    TSpanPainter pen = Painter(PixelOf(Pen.Color), bsSolid);
    // Each pixel is painted once: the outline where it lies, the brush on what it leaves inside.
    if (shape == TShape::Rectangle) {
        PenIsWide() ? raster::PaintBoxWithOutline(pen, brush, box, PenRadius()) : raster::PaintBoxWithBorder(pen, brush, box);
    } else {
        PenIsWide() ? raster::PaintEllipseWithOutline(pen, brush, box, PenRadius())
                    : raster::PaintEllipseWithBorder(pen, brush, box);
    }
    ReportPainted();
}

void TCanvas::FillRect(const TRect& rect) {
    BeginPainting();
    if (rect.IsEmpty()) return;
    TSpanPainter brush = Painter(PixelOf(Brush.Color), Brush.Style);
    raster::PaintBox(brush, {rect.Left, rect.Top, rect.Right, rect.Bottom});
    ReportPainted();
}

void TCanvas::Draw(std::int32_t x, std::int32_t y, const TBitmap& source) {
    BeginPainting();
    if (IsSnapshot(x, y, source)) return PutBackSnapshot();
    snapshot_ = nullptr;
    const std::int64_t left = std::max<std::int64_t>(x, 0);
    const std::int64_t top = std::max<std::int64_t>(y, 0);
    const std::int64_t right = std::min<std::int64_t>(std::int64_t(x) + source.Width(), surface_.Width());
    const std::int64_t bottom = std::min<std::int64_t>(std::int64_t(y) + source.Height(), surface_.Height());
    if (source.Empty() || left >= right || top >= bottom) return;
    const TRect target{std::int32_t(left), std::int32_t(top), std::int32_t(right), std::int32_t(bottom)};
    CopyRows(x, y, source, target);
    changed_.Mark(target);
    Report();
    if (x == 0 && y == 0 && source.Width() == surface_.Width() && source.Height() == surface_.Height() && &source != &surface_) {
        snapshot_ = &source;
        snapshotRevision_ = source.Revision();
        paintedSinceSnapshot_.Clear();
    }
}

// memmove: the source may be the surface itself. Rows that lie one after another in both are
// one block; otherwise the surface drawn onto itself further down is copied from the bottom row
// up, so that no row is written before it is read.
void TCanvas::CopyRows(std::int64_t x, std::int64_t y, const TBitmap& source, const TRect& target) {
    TPixel* const to = surface_.Bits() + std::int64_t(target.Top) * surface_.Width() + target.Left;
    const TPixel* const from = source.Bits() + (target.Top - y) * source.Width() + (target.Left - x);
    const auto width = std::size_t(target.Width());
    if (width == std::size_t(surface_.Width()) && width == std::size_t(source.Width()))
        return (void)std::memmove(to, from, width * std::size_t(target.Height()) * sizeof(TPixel));
    const bool upwards = &source == &surface_ && y > 0;
    for (std::int64_t i = 0; i < target.Height(); ++i) {
        const std::int64_t row = upwards ? target.Height() - 1 - i : i;
        std::memmove(to + row * surface_.Width(), from + row * source.Width(), width * sizeof(TPixel));
    }
}

// The surface differs from the snapshot only where the canvas painted since it was last put
// back: those rows are copied back and reported, and nothing is painted since.
void TCanvas::PutBackSnapshot() {
    TPixel* const to = surface_.Bits();
    const TPixel* const from = snapshot_->Bits();
    const std::int32_t width = surface_.Width();
    paintedSinceSnapshot_.ForEach([&](std::int32_t y, std::int32_t left, std::int32_t right) {
        const std::ptrdiff_t start = std::ptrdiff_t(y) * width + left;
        std::memcpy(to + start, from + start, std::size_t(right - left) * sizeof(TPixel));
    });
    std::swap(changed_, paintedSinceSnapshot_);
    Report();
}

bool TCanvas::IsSnapshot(std::int32_t x, std::int32_t y, const TBitmap& source) const {
    return x == 0 && y == 0 && &source == snapshot_ && source.Revision() == snapshotRevision_;
}

namespace {

// One channel of `over` laid on `under` with opacity alpha / 255, rounded to the nearest.
std::uint32_t BlendChannel(std::uint32_t over, std::uint32_t under, std::uint32_t alpha) {
    return (over * alpha + under * (255 - alpha) + 127) / 255;
}

TPixel BlendPixel(std::uint32_t argb, TPixel under) {
    const std::uint32_t alpha = argb >> 24;
    if (alpha == 255) return kOpaque | argb;
    if (alpha == 0) return under;
    TPixel blended = kOpaque;
    for (int shift : {0, 8, 16})
        blended |= BlendChannel(argb >> shift & 0xFF, under >> shift & 0xFF, alpha) << shift;
    return blended;
}

}  // namespace

// Only the pixels the blend changes are written and reported: a transparent part writes nothing.
void TCanvas::PasteImage(const TArgbImage& image) {
    BeginPainting();
    const std::int32_t width = std::min(image.Width(), surface_.Width());
    const std::int32_t height = std::min(image.Height(), surface_.Height());
    for (std::int32_t y = 0; y < height; ++y) {
        const std::uint32_t* source = image.Row(y).data();
        TPixel* row = surface_.Row(y).data();
        std::int32_t first = width, last = -1;
        for (std::int32_t x = 0; x < width; ++x) {
            const TPixel blended = BlendPixel(source[x], row[x]);
            if (blended == row[x]) continue;
            row[x] = blended;
            first = std::min(first, x), last = x;
        }
        if (first <= last) changed_.MarkRow(y, first, last + 1);
    }
    ReportPainted();
}

// Anything else that changed the surface since this canvas last did ends what it knew of it.
void TCanvas::BeginPainting() {
    assert(changed_.Width() == surface_.Width() && changed_.Height() == surface_.Height());
    if (surface_.Revision() != surfaceRevision_) snapshot_ = nullptr;
}

TSpanPainter TCanvas::Painter(TPixel pixel, TFPBrushStyle style) { return {surface_, pixel, style, changed_}; }

void TCanvas::ReportPainted() {
    if (snapshot_ != nullptr) paintedSinceSnapshot_.Mark(changed_);
    Report();
}

void TCanvas::Report() {
    surfaceRevision_ = surface_.Revision();
    if (changed_.Empty()) return;
    if (onChange_) onChange_(changed_);
    changed_.Clear();
}

}  // namespace drawing
