#include "drawing/raster/convex_rows.h"

#include <algorithm>
#include <limits>

namespace drawing::raster {

TConvexRows::TConvexRows(std::span<const TPointF> polygon, std::int32_t surfaceHeight) {
    if (polygon.empty()) return;
    double top = polygon[0].Y, bottom = polygon[0].Y;
    for (const TPointF& point : polygon) top = std::min(top, point.Y), bottom = std::max(bottom, point.Y);
    const TRowRange rows = VisibleRows(top, bottom, surfaceHeight);
    if (rows.First > rows.Last) return;
    first_ = rows.First;
    constexpr double inf = std::numeric_limits<double>::infinity();
    rows_.assign(std::size_t(rows.Last - rows.First + 1), TInterval{inf, -inf});

    // Each edge updates the rows its height spans; a convex polygon's edges together span
    // its height twice, so this costs little more than one pass over the rows.
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const TPointF p = polygon[i], q = polygon[(i + 1) % polygon.size()];
        const TRowRange spanned = VisibleRows(std::min(p.Y, q.Y), std::max(p.Y, q.Y), surfaceHeight);
        const std::int64_t from = std::max(spanned.First, rows.First), to = std::min(spanned.Last, rows.Last);
        if (from > to) continue;
        if (p.Y == q.Y) {  // a horizontal edge: its row holds both ends
            TInterval& row = rows_[std::size_t(from - first_)];
            row.Low = std::min({row.Low, p.X, q.X});
            row.High = std::max({row.High, p.X, q.X});
            continue;
        }
        const double slope = (q.X - p.X) / (q.Y - p.Y);
        for (std::int64_t y = from; y <= to; ++y) {
            const double x = p.X + slope * (double(y) + kSampleOffset - p.Y);
            TInterval& row = rows_[std::size_t(y - first_)];
            row.Low = std::min(row.Low, x);
            row.High = std::max(row.High, x);
        }
    }
}

std::vector<TPointF> IntersectHalfPlanes(std::vector<TPointF> polygon, std::span<const THalfPlane> halfPlanes) {
    std::vector<TPointF> clipped;
    for (const THalfPlane& plane : halfPlanes) {
        clipped.clear();
        auto side = [&](TPointF p) { return plane.Normal.X * p.X + plane.Normal.Y * p.Y - plane.Offset; };
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const TPointF p = polygon[i], q = polygon[(i + 1) % polygon.size()];
            const double sp = side(p), sq = side(q);
            if (sp <= 0) clipped.push_back(p);
            if ((sp < 0) != (sq < 0) && sp != sq) {
                const double t = sp / (sp - sq);
                clipped.push_back({p.X + t * (q.X - p.X), p.Y + t * (q.Y - p.Y)});
            }
        }
        polygon.swap(clipped);
        if (polygon.empty()) break;
    }
    return polygon;
}

}  // namespace drawing::raster
