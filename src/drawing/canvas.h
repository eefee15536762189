#pragma once

#include <cstdint>
#include <functional>

#include "drawing/argb_image.h"
#include "drawing/bitmap.h"
#include "drawing/color.h"
#include "drawing/dirty_rows.h"
#include "drawing/geometry.h"
#include "drawing/pen_brush.h"

namespace drawing {

namespace raster {
class TSpanPainter;
}

// Draws on one bitmap, the surface, with a pen, a brush and a pen position.
//
// Who may change the picture, and who must be told:
// - The surface never changes size once a canvas draws on it.
// - Its pixels are written in five places: the span painter (every line, shape and fill),
//   Draw's copy and the snapshot's put-back, and PasteImage, all through this canvas; and the
//   history's undo and redo, which TPicture runs. Nothing else writes them.
// - Every operation of the canvas that writes pixels marks the rows and columns it wrote, no
//   more, and reports them once, through OnChange, before it returns. The listeners (the
//   history, the screen's damage) see every change of the picture there; a pixel written
//   without a report would be neither shown nor taken back.
// - Undo and redo tell the history and the screen themselves, through TPicture; the canvas
//   sees the surface's revision move and forgets what it knew of it.
// - Putting the snapshot back, as a preview does at each move, is Draw(0, 0, snapshot) of a
//   bitmap of the surface's size. The first time the snapshot is copied whole; while neither it
//   nor the surface is changed by anyone else, the surface differs from it only in the rows the
//   canvas painted since, and the next put-back copies and reports just those, at once.
class TCanvas {
public:
    using TChangeHandler = std::function<void(const TDirtyRows& changed)>;

    explicit TCanvas(TBitmap& surface)
        : surface_(surface), changed_(surface.Width(), surface.Height()), paintedSinceSnapshot_(surface.Width(), surface.Height()) {}

    TPen Pen;
    TBrush Brush;
    TPoint PenPos;

    void MoveTo(std::int32_t x, std::int32_t y) { PenPos = {x, y}; }
    void LineTo(std::int32_t x, std::int32_t y);
    void Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
    void Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
    void FillRect(const TRect& rect);
    void Draw(std::int32_t x, std::int32_t y, const TBitmap& source);
    // Lays `image` over the surface from its top-left corner, blended by its alpha, clipped.
    void PasteImage(const TArgbImage& image);

    void SetOnChange(TChangeHandler handler) { onChange_ = std::move(handler); }
    void SetSystemColorResolver(TSystemColorResolver resolver) { resolver_ = std::move(resolver); }
    TPixel PixelOf(TColor color) const { return ColorToPixel(color, resolver_); }

private:
    enum class TShape { Rectangle, Ellipse };
    void PaintShape(TShape shape, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
    void BeginPainting();
    raster::TSpanPainter Painter(TPixel pixel, TFPBrushStyle style);
    void CopyRows(std::int64_t x, std::int64_t y, const TBitmap& source, const TRect& target);
    void PutBackSnapshot();
    bool IsSnapshot(std::int32_t x, std::int32_t y, const TBitmap& source) const;
    // Reports what the running operation painted, and keeps it in mind for the next put-back.
    void ReportPainted();
    void Report();
    bool PenIsWide() const { return Pen.Width >= 2; }
    double PenRadius() const { return Pen.Width / 2.0; }

    TBitmap& surface_;
    TDirtyRows changed_;  // by the running operation
    std::uint64_t surfaceRevision_ = 0;  // the surface's, as this canvas last left it
    // The snapshot last put back whole, its revision then, and what the canvas painted since.
    const TBitmap* snapshot_ = nullptr;
    std::uint64_t snapshotRevision_ = 0;
    TDirtyRows paintedSinceSnapshot_;
    TChangeHandler onChange_;
    TSystemColorResolver resolver_;
};

}  // namespace drawing
