#include "drawing/raster/span_painter.h"

#include <algorithm>

namespace drawing::raster {

__attribute__((target_clones("avx2", "default"))) void FillPixels(TPixel* pixels, std::size_t count, TPixel pixel) {
    for (std::size_t i = 0; i < count; ++i) pixels[i] = pixel;
}

// What the row is known to hold in this colour already is neither written nor reported. A span
// over a put-back still owed changes the picture all through, whatever the surface holds there.
void TSpanPainter::FillKnowing(std::int32_t y, std::int32_t left, std::int32_t right) {
    TPixel* const pixels = Row(y);
    const bool wasPending = pending_ && pending_->Cover(y, left, right);
    std::int32_t first = right, last = left;
    ForEachPartNotHolding(solid_->Row(y), pixel_, left, right, [&](std::int32_t from, std::int32_t to) {
        // An outline's edge moves by a pixel or two: a call would cost more than the stores.
        if (to - from <= 4) std::fill(pixels + from, pixels + to, pixel_);
        else FillPixels(pixels + from, std::size_t(to - from), pixel_);
        first = std::min(first, from), last = to;
    });
    if (first < last) solid_->Painted(y, left, right, pixel_);
    if (wasPending) first = left, last = right;
    if (first < last) changed_.MarkRow(y, first, last);
}

}  // namespace drawing::raster
