#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "drawing/bitmap.h"
#include "drawing/dirty_rows.h"
#include "drawing/geometry.h"
#include "drawing/pen_brush.h"
#include "drawing/raster/hatch.h"

namespace drawing::raster {

// Writes the pixels of every line, shape and fill: clipped horizontal spans in one colour,
// through a brush style's mask, each marked in `changed` (of the target's size) from the first
// pixel it wrote to the last.
class TSpanPainter {
public:
    TSpanPainter(TBitmap& target, TPixel pixel, TFPBrushStyle style, TDirtyRows& changed)
        : pixels_(target.Bits()), changed_(changed), pixel_(pixel), width_(target.Width()), height_(target.Height()) {
        for (int row = 0; row < 8; ++row) masks_[std::size_t(row)] = HatchRowMask(style, row);
    }

    // Paints x in [xBegin, xEnd) of row y; anything off the bitmap is dropped.
    void Fill(std::int64_t y, std::int64_t xBegin, std::int64_t xEnd) {
        if (y < 0 || y >= height_) return;
        const std::uint8_t mask = masks_[std::size_t(y & 7)];
        std::int64_t left = std::max<std::int64_t>(xBegin, 0), right = std::min<std::int64_t>(xEnd, width_);
        if (mask == 0 || left >= right) return;
        // A hatch writes only its lines, so the span written starts and ends on one.
        while (left < right && !OnMask(mask, left)) ++left;
        while (left < right && !OnMask(mask, right - 1)) --right;
        if (left >= right) return;
        TPixel* const row = pixels_ + y * width_;
        if (mask == 0xFF) std::fill(row + left, row + right, pixel_);
        else FillMasked(row, left, right, mask);
        changed_.MarkRow(std::int32_t(y), std::int32_t(left), std::int32_t(right));
    }

    std::int32_t Width() const { return width_; }
    std::int32_t Height() const { return height_; }

private:
    static bool OnMask(std::uint8_t mask, std::int64_t x) { return (mask >> (x & 7) & 1) != 0; }
    void FillMasked(TPixel* row, std::int64_t left, std::int64_t right, std::uint8_t mask) const {
        for (int phase = 0; phase < 8; ++phase) {
            if ((mask >> phase & 1) == 0) continue;
            for (std::int64_t x = left + ((phase - left) & 7); x < right; x += 8) row[x] = pixel_;
        }
    }

    TPixel* pixels_;  // taken once, for the whole operation
    TDirtyRows& changed_;
    TPixel pixel_;
    std::int32_t width_, height_;
    std::array<std::uint8_t, 8> masks_{};
};

}  // namespace drawing::raster
