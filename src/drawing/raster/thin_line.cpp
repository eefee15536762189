#include "drawing/raster/thin_line.h"

#include <algorithm>
#include <cstdint>

namespace drawing::raster {

namespace {

__extension__ typedef __int128 Int128;  // step × span needs up to 66 bits

// The minor-axis offsets round(step * minorSpan / majorSpan), halves up, walked step by step
// from a first step computed exactly: floor((2·step·minor + major) / (2·major)).
class TMinorWalk {
public:
    TMinorWalk(std::int64_t firstStep, std::int64_t minorSpan, std::int64_t majorSpan)
        : increment_(2 * minorSpan), divisor_(2 * majorSpan) {
        const Int128 numerator = Int128(2) * firstStep * minorSpan + majorSpan;
        offset_ = std::int64_t(numerator / divisor_);
        remainder_ = std::int64_t(numerator % divisor_);
    }
    std::int64_t Offset() const { return offset_; }
    void Step() {
        remainder_ += increment_;
        if (remainder_ >= divisor_) remainder_ -= divisor_, ++offset_;
    }

private:
    std::int64_t increment_, divisor_, offset_, remainder_;
};

// The steps i in [0, count) for which start + direction * i lies in [0, limit).
std::pair<std::int64_t, std::int64_t> VisibleSteps(std::int64_t start, int direction, std::int64_t limit,
                                                   std::int64_t count) {
    const std::int64_t first = direction > 0 ? -start : start - limit + 1;
    const std::int64_t last = direction > 0 ? limit - start : start + 1;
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
    const bool xMajor = adx >= ady;
    const auto [first, last] = xMajor ? VisibleSteps(from.X, sx, painter.Width(), adx)
                                      : VisibleSteps(from.Y, sy, painter.Height(), ady);
    if (first >= last) return;
    TMinorWalk minor(first, xMajor ? ady : adx, xMajor ? adx : ady);
    for (std::int64_t i = first; i < last; ++i, minor.Step()) {
        const std::int64_t x = from.X + sx * (xMajor ? i : minor.Offset());
        const std::int64_t y = from.Y + sy * (xMajor ? minor.Offset() : i);
        painter.Fill(y, x, x + 1);
    }
}

}  // namespace drawing::raster
