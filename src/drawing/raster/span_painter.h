#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "drawing/bitmap.h"
#include "drawing/dirty_rows.h"
#include "drawing/geometry.h"
#include "drawing/pen_brush.h"
#include "drawing/pending_put_back.h"
#include "drawing/raster/hatch.h"
#include "drawing/solid_runs.h"

namespace drawing::raster {

// Sets `count` pixels; built for AVX2 as well, chosen when the processor has it.
void FillPixels(TPixel* pixels, std::size_t count, TPixel pixel);

// The one place that writes pixels: fills clipped horizontal spans with a colour through a
// brush style's mask, marks in `changed` what it wrote and, when given `solid`, tells it what
// the row now holds. Where a put-back into the target is `pending`, a span in one colour spares
// its copy and counts as changed all through; a hatched span has it copied first. All must be
// of the target's size, and what `solid` knows must hold. Every primitive calls it once per
// span, so it is kept small enough to inline.
class TSpanPainter {
public:
    TSpanPainter(TBitmap& target, TPixel pixel, TFPBrushStyle style, TDirtyRows& changed, TSolidRuns* solid,
                 TPendingPutBack* pending)
        : pixels_(target.BitsToChange(pending)), changed_(changed), solid_(solid), pending_(pending), pixel_(pixel),
          width_(target.Width()), height_(target.Height()) {
        for (int row = 0; row < 8; ++row) masks_[std::size_t(row)] = HatchRowMask(style, row);
    }

    // Paints x in [xBegin, xEnd) of row y; anything off the bitmap is dropped.
    void Fill(std::int64_t y, std::int64_t xBegin, std::int64_t xEnd) {
        if (y < 0 || y >= height_) return;
        const std::int64_t left = std::max<std::int64_t>(xBegin, 0), right = std::min<std::int64_t>(xEnd, width_);
        const std::uint8_t mask = masks_[std::size_t(y & 7)];
        if (left >= right || mask == 0) return;
        const auto row32 = std::int32_t(y), left32 = std::int32_t(left), right32 = std::int32_t(right);
        if (mask != 0xFF) {
            if (pending_) pending_->FinishBeneath(row32, left32, right32);
            FillMasked(Row(y), left, right, mask);
            if (solid_) solid_->Overwritten(row32, left32, right32);
        } else if (!solid_) {
            FillPixels(Row(y) + left, std::size_t(right - left), pixel_);
        } else {
            FillKnowing(row32, left32, right32);
            return;
        }
        changed_.MarkRow(row32, left32, right32);
    }

    std::int32_t Width() const { return width_; }
    std::int32_t Height() const { return height_; }

private:
    // Out of line, which keeps the primitives' loops short where nothing is known.
    void FillKnowing(std::int32_t y, std::int32_t left, std::int32_t right);
    TPixel* Row(std::int64_t y) const { return pixels_ + y * width_; }
    void FillMasked(TPixel* row, std::int64_t left, std::int64_t right, std::uint8_t mask) const {
        for (int phase = 0; phase < 8; ++phase) {
            if ((mask >> phase & 1) == 0) continue;
            for (std::int64_t x = left + ((phase - left) & 7); x < right; x += 8) row[x] = pixel_;
        }
    }

    TPixel* pixels_;  // taken once: asking the bitmap for each row would mark it changed each time
    TDirtyRows& changed_;
    TSolidRuns* solid_;
    TPendingPutBack* pending_;
    TPixel pixel_;
    std::int32_t width_, height_;
    std::array<std::uint8_t, 8> masks_{};
};

}  // namespace drawing::raster
