#pragma once

#include <cstdint>

#include "drawing/bitmap.h"
#include "drawing/geometry.h"
#include "drawing/pen_brush.h"

namespace drawing::raster {

// The one place that writes pixels: fills clipped horizontal spans with a colour through a
// brush style's mask, and remembers the rectangle it touched.
class TSpanPainter {
public:
    TSpanPainter(TBitmap& target, TPixel pixel, TFPBrushStyle style = bsSolid)
        : target_(target), pixel_(pixel), style_(style) {}

    // Paints x in [xBegin, xEnd) of row y; anything off the bitmap is dropped.
    void Fill(std::int64_t y, std::int64_t xBegin, std::int64_t xEnd);

    std::int32_t Width() const { return target_.Width(); }
    std::int32_t Height() const { return target_.Height(); }
    TRect Touched() const { return touched_; }

private:
    TBitmap& target_;
    TPixel pixel_;
    TFPBrushStyle style_;
    TRect touched_;
};

}  // namespace drawing::raster
