#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "drawing/bitmap.h"
#include "drawing/color.h"
#include "drawing/dirty_rows.h"
#include "drawing/geometry.h"
#include "drawing/pen_brush.h"

namespace drawing {

// A picture from outside the program: pixels 0xAARRGGBB (alpha not premultiplied), each row
// `Stride` pixels after the one above.
struct TArgbImage {
    const std::uint32_t* Pixels = nullptr;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::ptrdiff_t Stride = 0;
};

// Draws on one bitmap with a pen, a brush and a pen position. Every operation that paints
// reports the rectangle it touched (clipped to the bitmap) through OnChange. Putting a bitmap
// back over the whole surface, as a preview does at each move, copies and reports only what
// the canvas painted since the same bitmap was last put back.
class TCanvas {
public:
    using TChangeHandler = std::function<void(const TRect& changed)>;

    explicit TCanvas(TBitmap& surface) : surface_(surface), painted_(surface.Width(), surface.Height()) {}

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
    // Where painting is marked; none once the surface has changed size.
    TDirtyRows* PaintedRows() { return painted_.Fits(surface_) ? &painted_ : nullptr; }
    void Report(const TRect& touched);
    bool IsPutBack(std::int32_t x, std::int32_t y, const TBitmap& source) const;
    bool PenIsWide() const { return Pen.Width >= 2; }
    double PenRadius() const { return Pen.Width / 2.0; }

    TBitmap& surface_;
    // The bitmap last put back over the whole surface, and what this canvas painted since.
    const TBitmap* restoredFrom_ = nullptr;
    std::uint64_t restoredRevision_ = 0, surfaceRevision_ = 0;
    TDirtyRows painted_;
    TChangeHandler onChange_;
    TSystemColorResolver resolver_;
};

}  // namespace drawing
