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
    Report();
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
    Report();
}

void TCanvas::FillRect(const TRect& rect) {
    BeginPainting();
    if (rect.IsEmpty()) return;
    TSpanPainter brush = Painter(PixelOf(Brush.Color), Brush.Style);
    raster::PaintBox(brush, {rect.Left, rect.Top, rect.Right, rect.Bottom});
    Report();
}

void TCanvas::Draw(std::int32_t x, std::int32_t y, const TBitmap& source) {
    BeginPainting();
    if (source.Empty()) return;
    const std::int64_t left = std::max<std::int64_t>(x, 0);
    const std::int64_t top = std::max<std::int64_t>(y, 0);
    const std::int64_t right = std::min<std::int64_t>(std::int64_t(x) + source.Width(), surface_.Width());
    const std::int64_t bottom = std::min<std::int64_t>(std::int64_t(y) + source.Height(), surface_.Height());
    if (left >= right || top >= bottom) return;
    const bool putBack = IsPutBack(x, y, source);
    restoredFrom_ = nullptr;
    if (!putBack) {
        const auto width = std::size_t(right - left);
        // memmove: the source may be the surface itself. Whole rows lie one after another, so
        // they are copied in one call, which copies faster than row by row.
        if (x == 0 && width == std::size_t(surface_.Width()) && width == std::size_t(source.Width())) {
            std::memmove(surface_.Row(std::int32_t(top)).data(), source.Row(std::int32_t(top - y)).data(),
                         std::size_t(bottom - top) * width * sizeof(TPixel));
        } else {
            // Drawn onto itself further down, the surface is copied from the bottom, so that no
            // row is written before it is read.
            const bool upwards = &source == &surface_ && y > 0;
            for (std::int64_t i = 0; i < bottom - top; ++i) {
                const std::int64_t row = upwards ? bottom - 1 - i : top + i;
                std::memmove(surface_.Row(std::int32_t(row)).data() + left, source.Row(std::int32_t(row - y)).data() + (left - x),
                             width * sizeof(TPixel));
            }
        }
        changed_.Mark({std::int32_t(left), std::int32_t(top), std::int32_t(right), std::int32_t(bottom)});
        painted_.Clear();
    } else {
        PutBack(source);
    }
    Report();
    if (x == 0 && y == 0 && source.Width() == surface_.Width() && source.Height() == surface_.Height() && &source != &surface_) {
        if (!putBack) {
            // Copied whole, the surface holds nothing yet known, and the bitmap's rows are unread.
            solid_.Forget(surface_.Height());
            restoredRuns_.Forget(source.Height());
            restoredRowKnown_.assign(std::size_t(source.Height()), 0);
        }
        restoredFrom_ = &source;
        restoredRevision_ = source.Revision();
    }
}

// The surface differs from the bitmap last put back whole only where this canvas has painted
// since: that is all that is reported, and owed where the two are not known to hold the same.
void TCanvas::PutBack(const TBitmap& source) {
    pending_.Begin(surface_, source);
    painted_.ForEach([&](std::int32_t y, std::int32_t left, std::int32_t right) {
        const auto owe = [&](std::int32_t begin, std::int32_t end, bool = false) { pending_.Owe(y, begin, end); };
        const TSolidRuns::TRowRuns& restored = RestoredRuns(y, source);
        // Where one run of the bitmap's row covers what was painted, as on a blank picture, only
        // the surface's runs need a look.
        const TSolidRuns::TRun* const run = restored.begin();
        if (run != restored.end() && run->Left <= left && run->Right >= right)
            ForEachPartNotHolding(solid_.Row(y), run->Pixel, left, right, owe);
        else
            ForEachPartNotKnownEqual(solid_.Row(y), restored, left, right, owe);
    });
    pending_.Hold();
    std::swap(changed_, painted_);  // what was painted is reported, and nothing is since
}

// A row of the bitmap put back is looked at the first time it is put back in part.
const TSolidRuns::TRowRuns& TCanvas::RestoredRuns(std::int32_t y, const TBitmap& source) {
    if (!restoredRowKnown_[std::size_t(y)]) {
        restoredRuns_.Learn(y, source.Row(y).data(), source.Width());
        restoredRowKnown_[std::size_t(y)] = 1;
    }
    return restoredRuns_.Row(y);
}

// Whether `source` is the bitmap put back whole last time, unchanged since, onto a surface that
// only this canvas has changed since (BeginPainting forgets it otherwise).
bool TCanvas::IsPutBack(std::int32_t x, std::int32_t y, const TBitmap& source) const {
    return x == 0 && y == 0 && &source == restoredFrom_ && source.Revision() == restoredRevision_;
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
        if (Knowing()) solid_.Overwritten(y, 0, width);
        changed_.MarkRow(y, 0, width);
    }
    Report();
}

// Anything else that changed the surface since this canvas last did ends what it knows of it.
void TCanvas::BeginPainting() {
    if (surface_.Revision() == ownRevision_) return;
    restoredFrom_ = nullptr;
    if (!changed_.Fits(surface_)) {
        changed_.Resize(surface_.Width(), surface_.Height());
        painted_.Resize(surface_.Width(), surface_.Height());
    }
    ownRevision_ = surface_.Revision();
}

TSpanPainter TCanvas::Painter(TPixel pixel, TFPBrushStyle style) {
    if (!Knowing()) return {surface_, pixel, style, changed_, nullptr, nullptr};
    return {surface_, pixel, style, changed_, &solid_, pending_.Owing() ? &pending_ : nullptr};
}

void TCanvas::Report() {
    ownRevision_ = surface_.Revision();
    if (changed_.Empty()) return;
    // While a put-back is remembered, what differs from it is marked as it is painted.
    if (restoredFrom_ != nullptr) painted_.Mark(changed_);
    if (onChange_) onChange_(changed_);
    changed_.Clear();
}

}  // namespace drawing
