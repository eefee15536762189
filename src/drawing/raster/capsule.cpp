#include "drawing/raster/capsule.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "drawing/raster/sampling.h"

namespace drawing::raster {

namespace {

// Keeps the part of a–b inside [-margin, width + margin] × [-margin, height + margin]
// (Liang–Barsky). Nothing of a capsule outside that box can reach the surface.
std::optional<std::pair<TPointF, TPointF>> ClipSegment(TPointF a, TPointF b, double width, double height,
                                                       double margin) {
    double t0 = 0, t1 = 1;
    const double dx = b.X - a.X, dy = b.Y - a.Y;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.X + margin, width + margin - a.X, a.Y + margin, height + margin - a.Y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return std::nullopt;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        if (t0 > t1) return std::nullopt;
    }
    return std::pair{TPointF{a.X + t0 * dx, a.Y + t0 * dy}, TPointF{a.X + t1 * dx, a.Y + t1 * dy}};
}

// An interval with Low > High is empty; min and max of bounds then join intervals for free.
constexpr TExtent kNoInterval{HUGE_VAL, -HUGE_VAL};

TExtent DiscRow(TPointF centre, double radius, double y) {
    const double dy = y - centre.Y;
    const double rest = radius * radius - dy * dy;
    if (rest < 0) return kNoInterval;
    const double half = std::sqrt(rest);
    return {centre.X - half, centre.X + half};
}

// The band of the segment's length, |distance from its line| <= radius, row by row. Both of
// its limits are linear in the row's height, so each row costs a few multiplications.
class TBand {
public:
    TBand(TPointF a, TPointF b, double radius) : a_(a) {
        const double dx = b.X - a.X, dy = b.Y - a.Y;
        const double lengthSquared = dx * dx + dy * dy;
        empty_ = lengthSquared == 0;
        if (empty_) return;
        // Along: (x - a.X)·dx + py·dy in [0, length²]; across: (x - a.X)·dy - py·dx in ±radius·length.
        along_ = Slab::Of(dx, dy, 0, lengthSquared);
        across_ = Slab::Of(dy, -dx, -radius * std::sqrt(lengthSquared), radius * std::sqrt(lengthSquared));
    }

    TExtent Row(double y) const {
        if (empty_) return kNoInterval;
        const double py = y - a_.Y;
        const TExtent along = along_.Row(py), across = across_.Row(py);
        const double low = std::max(along.Low, across.Low), high = std::min(along.High, across.High);
        // An empty band must stay out of the hull with the discs.
        return low <= high ? TExtent{low + a_.X, high + a_.X} : kNoInterval;
    }

private:
    // The x' with low <= slope·x' + cross·py <= high, as x' = bound - ratio·py.
    struct Slab {
        bool Flat = false;  // slope 0: every x' or none
        double Cross = 0, Low = 0, High = 0, Ratio = 0, LowBound = 0, HighBound = 0;

        static Slab Of(double slope, double cross, double low, double high) {
            if (slope == 0) return {true, cross, low, high};
            Slab slab{false, cross, low, high, cross / slope, low / slope, high / slope};
            if (slab.LowBound > slab.HighBound) std::swap(slab.LowBound, slab.HighBound);
            return slab;
        }
        TExtent Row(double py) const {
            if (Flat) {
                const double offset = Cross * py;
                if (offset < Low || offset > High) return kNoInterval;
                return TExtent{-HUGE_VAL, HUGE_VAL};
            }
            const double shift = Ratio * py;
            return TExtent{LowBound - shift, HighBound - shift};
        }
    };

    TPointF a_;
    bool empty_ = true;
    Slab along_, across_;
};

}  // namespace

void PaintCapsule(TSpanPainter& painter, TPointF a, TPointF b, double radius) {
    const auto clipped = ClipSegment(a, b, painter.Width(), painter.Height(), radius + 2);
    if (!clipped) return;
    const auto [from, to] = *clipped;
    const TBand band(from, to, radius);
    // A capsule is convex: each row meets it in one interval, the hull of its three parts.
    const TRowRange rows = VisibleRows(std::min(from.Y, to.Y) - radius, std::max(from.Y, to.Y) + radius, painter.Height());
    for (std::int64_t y = rows.First; y <= rows.Last; ++y) {
        const double sampleY = double(y) + kSampleOffset;
        const TExtent start = DiscRow(from, radius, sampleY), end = DiscRow(to, radius, sampleY), side = band.Row(sampleY);
        const double low = std::min({start.Low, end.Low, side.Low}), high = std::max({start.High, end.High, side.High});
        if (low <= high) painter.Fill(y, FirstPixelFrom(low), LastPixelTo(high) + 1);
    }
}

}  // namespace drawing::raster
