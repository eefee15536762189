#include "drawing/raster/thin_line.h"

#include <algorithm>
#include <cstdint>

namespace drawing::raster {

namespace {

__extension__ typedef __int128 Int128;  // step × span needs 65 bits

// The minor-axis offset at step `step`: round(step * minorSpan / majorSpan), halves up.
std::int64_t MinorOffset(std::int64_t step, std::int64_t minorSpan, std::int64_t majorSpan) {
    const Int128 numerator = Int128(2) * step * minorSpan + majorSpan;
    return std::int64_t(numerator / (Int128(2) * majorSpan));
}

// The steps i in [0, count) for which start + direction * i lies in [0, limit).
std::pair<std::int64_t, std::int64_t> VisibleSteps(std::int64_t start, int direction,
                                                   std::int64_t limit, std::int64_t count) {
    std::int64_t first = direction > 0 ? -start : start - limit + 1;
    std::int64_t last = direction > 0 ? limit - start : start + 1;
    return {std::max<std::int64_t>(first, 0), std::min(last, count)};
}

}  // namespace

void PaintThinLine(TSpanPainter& painter, TPoint from, TPoint to) {
    const std::int64_t dx = std::int64_t(to.X) - from.X;
    const std::int64_t dy = std::int64_t(to.Y) - from.Y;
    const int sx = dx < 0 ? -1 : 1;
    const int sy = dy < 0 ? -1 : 1;
    const std::int64_t adx = dx < 0 ? -dx : dx;
    const std::int64_t ady = dy < 0 ? -dy : dy;
    if (adx == 0 && ady == 0) return;

    // Only the steps whose major coordinate is on the surface are walked: at most one row or
    // column's worth, however long the line.
    if (adx >= ady) {
        const auto [first, last] = VisibleSteps(from.X, sx, painter.Width(), adx);
        for (std::int64_t i = first; i < last; ++i) {
            const std::int64_t x = from.X + sx * i;
            painter.Fill(from.Y + sy * MinorOffset(i, ady, adx), x, x + 1);
        }
    } else {
        const auto [first, last] = VisibleSteps(from.Y, sy, painter.Height(), ady);
        for (std::int64_t i = first; i < last; ++i) {
            const std::int64_t x = from.X + sx * MinorOffset(i, adx, ady);
            painter.Fill(from.Y + sy * i, x, x + 1);
        }
    }
}

}  // namespace drawing::raster
