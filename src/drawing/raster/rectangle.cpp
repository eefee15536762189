/*
 * Paints axis-aligned boxes row by row: plain, with a one-pixel border, or with a wide
 * round-cornered outline. The first two work on the half-open box in whole pixels; the third works
 * in continuous coordinates and leaves the split between pen and brush to PaintRingRow.
 */
#include "drawing/raster/rectangle.h"

#include <algorithm>
#include <cmath>

#include "drawing/raster/ring_row.h"
#include "drawing/raster/sampling.h"

namespace drawing::raster {

void PaintBox(TSpanPainter& painter, const TBox& box) {
    const auto [top, bottom] = box.RowsOn(painter.Height());
    for (std::int64_t y = top; y < bottom; ++y) painter.Fill(y, box.Left, box.Right);
}

void PaintBoxWithBorder(TSpanPainter& pen, TSpanPainter& brush, const TBox& box) {
    const auto [top, bottom] = box.RowsOn(pen.Height());
    for (std::int64_t y = top; y < bottom; ++y) {
        if (y == box.Top || y == box.Bottom - 1) {
            pen.Fill(y, box.Left, box.Right);
        } else {
            // In a box one column wide both pen fills hit the same pixel and the brush span is
            // empty.
            pen.Fill(y, box.Left, box.Left + 1);
            brush.Fill(y, box.Left + 1, box.Right - 1);
            pen.Fill(y, box.Right - 1, box.Right);
        }
    }
}

void PaintBoxWithOutline(TSpanPainter& pen, TSpanPainter& brush, const TBox& box, double radius) {
    // Pixel centres are whole numbers, so the box's edges lie half a pixel outside them.
    const double left = double(box.Left) - 0.5, right = double(box.Right) - 0.5;
    const double top = double(box.Top) - 0.5, bottom = double(box.Bottom) - 0.5;
    const TRowRange rows = VisibleRows(top - radius, bottom + radius, pen.Height());
    for (std::int64_t y = rows.First; y <= rows.Last; ++y) {
        const double sampleY = double(y) + kSampleOffset;
        const double beyond = std::max({top - sampleY, sampleY - bottom, 0.0});
        if (beyond > radius) continue;
        // Rounds the corners: with radius 5, a row 3 beyond the edge reaches 4 sideways. The check
        // above keeps the root's argument from going negative.
        const double reach = std::sqrt(radius * radius - beyond * beyond);
        const TExtent outer{left - reach, right + reach};
        // If the box is narrower than the outline, Low exceeds High and PaintRingRow gives the
        // whole row to the pen.
        const bool inside = sampleY > top + radius && sampleY < bottom - radius;
        PaintRingRow(pen, brush, y, outer, inside ? std::optional(TExtent{left + radius, right - radius}) : std::nullopt);
    }
}

}  // namespace drawing::raster
