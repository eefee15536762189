#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "drawing/bitmap.h"
#include "drawing/color.h"
#include "drawing/dirty_rows.h"
#include "drawing/geometry.h"
#include "drawing/pen_brush.h"
#include "drawing/pending_put_back.h"
#include "drawing/solid_runs.h"

namespace drawing {

namespace raster {
class TSpanPainter;
}

// A picture from outside the program: pixels 0xAARRGGBB (alpha not premultiplied), each row
// `Stride` pixels after the one above.
struct TArgbImage {
    const std::uint32_t* Pixels = nullptr;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::ptrdiff_t Stride = 0;
};

// Draws on one bitmap with a pen, a brush and a pen position. Every operation that changes
// pixels reports, row by row, the columns where it may have (clipped to the bitmap) through
// OnChange. Putting a bitmap back over the whole surface, as a preview does at each move, reports
// only what the canvas painted since the same bitmap was last put back, and copies each part of
// that only once something needs it: what the next frame paints over in one colour is never
// copied. Meanwhile the canvas keeps runs of one colour it knows the surface to hold, and neither
// writes nor reports a colour where it is known to be already.
class TCanvas {
public:
    using TChangeHandler = std::function<void(const TDirtyRows& changed)>;

    explicit TCanvas(TBitmap& surface)
        : surface_(surface), changed_(surface.Width(), surface.Height()), solid_(surface.Height()),
          painted_(surface.Width(), surface.Height()) {}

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
    // The runs of one colour the canvas knows the surface to hold; known only while a bitmap put
    // back whole is remembered, as in a preview, and nothing once anything else changed the
    // surface.
    const TSolidRuns* KnownRuns() const {
        surface_.FinishPendingCopy();
        return Knowing() && surface_.Revision() == ownRevision_ ? &solid_ : nullptr;
    }

private:
    enum class TShape { Rectangle, Ellipse };
    void PaintShape(TShape shape, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
    void BeginPainting();
    raster::TSpanPainter Painter(TPixel pixel, TFPBrushStyle style);
    void PutBack(const TBitmap& source);
    const TSolidRuns::TRowRuns& RestoredRuns(std::int32_t y, const TBitmap& source);
    void Report();
    bool IsPutBack(std::int32_t x, std::int32_t y, const TBitmap& source) const;
    // Keeping runs costs a little on every span; it pays where previews put a bitmap back.
    bool Knowing() const { return restoredFrom_ != nullptr; }
    bool PenIsWide() const { return Pen.Width >= 2; }
    double PenRadius() const { return Pen.Width / 2.0; }

    TBitmap& surface_;
    TDirtyRows changed_;  // by the running operation
    TSolidRuns solid_;
    std::uint64_t ownRevision_ = 0;  // the surface's revision after this canvas's last change
    // The bitmap last put back over the whole surface, what this canvas painted since, and the
    // runs of one colour in the rows of the bitmap it has looked at.
    const TBitmap* restoredFrom_ = nullptr;
    std::uint64_t restoredRevision_ = 0;
    TDirtyRows painted_;
    TSolidRuns restoredRuns_;
    std::vector<std::uint8_t> restoredRowKnown_;  // bytes, read for every row put back
    TPendingPutBack pending_{solid_, restoredRuns_};
    TChangeHandler onChange_;
    TSystemColorResolver resolver_;
};

}  // namespace drawing
