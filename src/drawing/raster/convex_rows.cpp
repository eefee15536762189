#include "drawing/raster/convex_rows.h"

#include <algorithm>
#include <deque>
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

namespace {

// Where the boundary lines of two half-planes with different normals cross.
TPointF Crossing(const THalfPlane& a, const THalfPlane& b) {
    const double determinant = a.Normal.X * b.Normal.Y - a.Normal.Y * b.Normal.X;
    return {(a.Offset * b.Normal.Y - b.Offset * a.Normal.Y) / determinant,
            (a.Normal.X * b.Offset - b.Normal.X * a.Offset) / determinant};
}

bool Outside(const THalfPlane& plane, TPointF point) {
    return plane.Normal.X * point.X + plane.Normal.Y * point.Y > plane.Offset;
}

}  // namespace

// The usual sweep over half-planes sorted by angle: each new one drops from either end of the
// chain the ones whose corner it cuts off. Linear in their number.
std::vector<TPointF> IntersectHalfPlanes(std::span<const THalfPlane> halfPlanes) {
    std::deque<THalfPlane> chain;
    for (const THalfPlane& plane : halfPlanes) {
        while (chain.size() >= 2 && Outside(plane, Crossing(chain[chain.size() - 2], chain.back()))) chain.pop_back();
        while (chain.size() >= 2 && Outside(plane, Crossing(chain[0], chain[1]))) chain.pop_front();
        chain.push_back(plane);
    }
    while (chain.size() >= 3 && Outside(chain.front(), Crossing(chain[chain.size() - 2], chain.back()))) chain.pop_back();
    while (chain.size() >= 3 && Outside(chain.back(), Crossing(chain[0], chain[1]))) chain.pop_front();
    std::vector<TPointF> polygon;
    if (chain.size() < 3) return polygon;
    for (std::size_t i = 0; i < chain.size(); ++i) polygon.push_back(Crossing(chain[i], chain[(i + 1) % chain.size()]));
    return polygon;
}

}  // namespace drawing::raster
