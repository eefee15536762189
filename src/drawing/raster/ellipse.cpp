#include "drawing/raster/ellipse.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "drawing/raster/convex_rows.h"
#include "drawing/raster/interval.h"

namespace drawing::raster {

namespace {

struct TEllipse {
    double CentreX, CentreY, RadiusX, RadiusY;

    explicit TEllipse(const TBox& box)
        : CentreX((double(box.Left) + double(box.Right) - 1) / 2),
          CentreY((double(box.Top) + double(box.Bottom) - 1) / 2),
          RadiusX((double(box.Right) - double(box.Left)) / 2),
          RadiusY((double(box.Bottom) - double(box.Top)) / 2) {}
};

// Enough chords, evenly spaced in the normal's angle, that none strays more than a tenth of a
// pixel from a curve whose largest bend radius is `radius`; a multiple of four so that both
// axes' ends are vertices. Past 4096 chords (bend radii beyond 400 000 pixels) the curve is
// followed more loosely.
int ChordCount(double radius) {
    const double wanted = 2 * std::numbers::pi * std::sqrt(radius / 0.8);
    return 4 * int(std::clamp(std::ceil(wanted / 4), 4.0, 1024.0));
}

// The curve's point and outward unit normal.
struct TCurvePoint {
    TPointF Point, Normal;
};

// `count` points of the curve whose outward normals are evenly spaced in angle, so that the
// chords of the curves moved along the normals stay as close to them where the ellipse bends
// sharply as where it is flat. The point with normal (cos φ, sin φ) is
// (a² cos φ, b² sin φ) / sqrt(a² cos² φ + b² sin² φ) from the centre.
std::vector<TCurvePoint> SampleCurve(const TEllipse& ellipse, int count) {
    std::vector<TCurvePoint> curve;
    curve.reserve(std::size_t(count));
    const double a2 = ellipse.RadiusX * ellipse.RadiusX, b2 = ellipse.RadiusY * ellipse.RadiusY;
    const double step = 2 * std::numbers::pi / count;
    const double stepCos = std::cos(step), stepSin = std::sin(step);
    double cos = 1, sin = 0;
    for (int i = 0; i < count; ++i) {
        const double inverseLength = 1 / std::sqrt(a2 * cos * cos + b2 * sin * sin);
        curve.push_back({{ellipse.CentreX + a2 * cos * inverseLength, ellipse.CentreY + b2 * sin * inverseLength}, {cos, sin}});
        const double nextCos = cos * stepCos - sin * stepSin;
        sin = sin * stepCos + cos * stepSin;
        cos = nextCos;
    }
    return curve;
}

// The points deeper than `radius` inside the ellipse: a convex region, the curve moved inwards
// along its normals while the pen is narrower than the curve's tightest bend, otherwise (where
// the moved curve would fold over itself) what all the moved tangents leave between them.
std::vector<TPointF> InnerRegion(const TEllipse& ellipse, const std::vector<TCurvePoint>& curve, double radius) {
    const double minor = std::min(ellipse.RadiusX, ellipse.RadiusY);
    const double major = std::max(ellipse.RadiusX, ellipse.RadiusY);
    if (radius >= minor) return {};
    std::vector<TPointF> inner;
    if (radius <= minor * minor / major) {
        for (const TCurvePoint& point : curve)
            inner.push_back({point.Point.X - radius * point.Normal.X, point.Point.Y - radius * point.Normal.Y});
        return inner;
    }
    std::vector<THalfPlane> planes;
    for (const TCurvePoint& point : curve)
        planes.push_back({point.Normal, point.Normal.X * point.Point.X + point.Normal.Y * point.Point.Y - radius});
    return IntersectHalfPlanes(planes);
}

struct TSpan {
    std::int64_t Begin = 0, End = 0;  // [Begin, End); empty when Begin >= End
};

// The ellipse's span on each row from top - 1 to bottom, so that every row has both neighbours.
std::vector<TSpan> EllipseSpans(const TEllipse& ellipse, std::int64_t top, std::int64_t bottom) {
    std::vector<TSpan> spans;
    spans.reserve(std::size_t(bottom - top + 2));
    for (std::int64_t y = top - 1; y <= bottom; ++y) {
        const double dy = (double(y) - ellipse.CentreY) / ellipse.RadiusY;
        if (dy * dy > 1) {
            spans.push_back({});
            continue;
        }
        const double half = ellipse.RadiusX * std::sqrt(1 - dy * dy);
        spans.push_back({ClampedCeil(ellipse.CentreX - half), ClampedFloor(ellipse.CentreX + half) + 1});
    }
    return spans;
}

}  // namespace

void PaintEllipseWithBorder(TSpanPainter& pen, TSpanPainter& brush, const TBox& box) {
    const auto [top, bottom] = box.RowsOn(pen.Height());
    if (top >= bottom) return;
    const std::vector<TSpan> spans = EllipseSpans(TEllipse(box), top, bottom);
    for (std::int64_t y = top; y < bottom; ++y) {
        const TSpan above = spans[std::size_t(y - top)], row = spans[std::size_t(y - top + 1)],
                    below = spans[std::size_t(y - top + 2)];
        // The pixels whose four neighbours are all inside.
        const TSpan inner{std::max({row.Begin + 1, above.Begin, below.Begin}), std::min({row.End - 1, above.End, below.End})};
        if (above.Begin < above.End && below.Begin < below.End && inner.Begin < inner.End) {
            pen.Fill(y, row.Begin, inner.Begin);
            brush.Fill(y, inner.Begin, inner.End);
            pen.Fill(y, inner.End, row.End);
        } else {
            pen.Fill(y, row.Begin, row.End);
        }
    }
}

void PaintEllipseWithOutline(TSpanPainter& pen, TSpanPainter& brush, const TBox& box, double radius) {
    const TEllipse ellipse(box);
    // The flattest bend of the ellipse, at the ends of its minor axis, has radius major² / minor.
    const double major = std::max(ellipse.RadiusX, ellipse.RadiusY), minor = std::min(ellipse.RadiusX, ellipse.RadiusY);
    const auto curve = SampleCurve(ellipse, ChordCount(major * major / minor + radius));
    std::vector<TPointF> outer;
    outer.reserve(curve.size());
    for (const TCurvePoint& point : curve)
        outer.push_back({point.Point.X + radius * point.Normal.X, point.Point.Y + radius * point.Normal.Y});
    const TConvexRows outside(outer, pen.Height());
    const TConvexRows inside(InnerRegion(ellipse, curve, radius), pen.Height());
    const TRowRange rows = outside.Rows();
    for (std::int64_t y = rows.First; y <= rows.Last; ++y) PaintRingRow(pen, brush, y, outside.Row(y), inside.Row(y));
}

}  // namespace drawing::raster
