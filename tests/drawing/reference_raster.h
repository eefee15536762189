#pragma once

#include <cstdint>
#include <vector>

#include "drawing/geometry.h"
#include "drawing/pen_brush.h"

namespace drawing::testing {

// A per-pixel statement of the painting rules, written to be read, not to be fast: for every
// pixel it asks the geometric question directly. Besides who paints a pixel it gives the
// pixel's margin: how far (in pixels) its sample point lies from the nearest boundary that
// decided it, so that a comparison can forgive only pixels that sit on a boundary.
struct TReferencePixel {
    enum TOwner { Untouched, Brush, Pen } Owner = Untouched;
    double Margin = 1e9;
};

class TReferenceRaster {
public:
    TReferenceRaster(int width, int height) : width_(width), height_(height) {}

    std::vector<TReferencePixel> LineTo(TPoint from, TPoint to, int penWidth) const;
    std::vector<TReferencePixel> Rectangle(TPoint a, TPoint b, int penWidth, TFPBrushStyle style) const;
    std::vector<TReferencePixel> Ellipse(TPoint a, TPoint b, int penWidth, TFPBrushStyle style) const;
    std::vector<TReferencePixel> FillRect(TRect rect, TFPBrushStyle style) const;

    // Whether a brush of this style paints pixel (x, y): the patterns as pictures.
    static bool HatchPaints(TFPBrushStyle style, int x, int y);

private:
    int width_, height_;
};

}  // namespace drawing::testing
