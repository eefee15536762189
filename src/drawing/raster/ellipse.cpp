#include "drawing/raster/ellipse.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "drawing/raster/ring_row.h"
#include "drawing/raster/sampling.h"
#include "drawing/raster/parallel_arc.h"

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

constexpr TDirection kAlongX{1, 0}, kAlongY{0, 1};

// The boundary of the points deeper than `radius` inside the ellipse, if there are any. While
// the pen is no wider than the curve's tightest bend that is the curve moved inwards; past
// that the moved curve folds over itself round the ends of the major axis, and what stays is
// its part from where it crosses that axis, whose normal is found from L = minor² / radius.
std::optional<TParallelArc> InnerArc(double a, double b, double radius, double centreX) {
    if (radius >= std::min(a, b)) return std::nullopt;
    TDirection from = kAlongX, to = kAlongY;
    if (a > b && radius * a > b * b) {
        const double cos2 = b * b * (b - radius) * (b + radius) / (radius * radius * (a - b) * (a + b));
        from = {std::sqrt(cos2), std::sqrt(1 - cos2)};
    } else if (b > a && radius * b > a * a) {
        const double sin2 = a * a * (a - radius) * (a + radius) / (radius * radius * (b - a) * (b + a));
        to = {std::sqrt(1 - sin2), std::sqrt(sin2)};
    }
    return TParallelArc(a, b, -radius, from, to, centreX);
}

// The columns [Begin, End) the ellipse covers on one row; none when Begin >= End.
struct TChord {
    std::int64_t Begin = 0, End = 0;
};

// The ellipse's chord on each row from top - 1 to bottom, so that every row has both neighbours.
std::vector<TChord> EllipseChords(const TEllipse& ellipse, std::int64_t top, std::int64_t bottom) {
    std::vector<TChord> chords;
    chords.reserve(std::size_t(bottom - top + 2));
    for (std::int64_t y = top - 1; y <= bottom; ++y) {
        const double dy = (double(y) - ellipse.CentreY) / ellipse.RadiusY;
        if (dy * dy > 1) {
            chords.push_back({});
            continue;
        }
        const double half = ellipse.RadiusX * std::sqrt(1 - dy * dy);
        chords.push_back({ClampedCeil(ellipse.CentreX - half), ClampedFloor(ellipse.CentreX + half) + 1});
    }
    return chords;
}

}  // namespace

void PaintEllipseWithBorder(TSpanPainter& pen, TSpanPainter& brush, const TBox& box) {
    const auto [top, bottom] = box.RowsOn(pen.Height());
    if (top >= bottom) return;
    const std::vector<TChord> chords = EllipseChords(TEllipse(box), top, bottom);
    for (std::int64_t y = top; y < bottom; ++y) {
        const TChord above = chords[std::size_t(y - top)], row = chords[std::size_t(y - top + 1)],
                    below = chords[std::size_t(y - top + 2)];
        // The pixels whose four neighbours are all inside.
        const TChord inner{std::max({row.Begin + 1, above.Begin, below.Begin}), std::min({row.End - 1, above.End, below.End})};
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
    // Both curves are symmetric about the ellipse's axes: a quarter of each gives every row.
    TParallelArc outer(ellipse.RadiusX, ellipse.RadiusY, radius, kAlongX, kAlongY, ellipse.CentreX);
    std::optional<TParallelArc> inner = InnerArc(ellipse.RadiusX, ellipse.RadiusY, radius, ellipse.CentreX);
    const TRowRange rows = VisibleRows(ellipse.CentreY - outer.Top(), ellipse.CentreY + outer.Top(), pen.Height());
    for (std::int64_t y = rows.First; y <= rows.Last; ++y) {
        const double height = std::abs(double(y) + kSampleOffset - ellipse.CentreY);
        PaintRingRow(pen, brush, y, outer.Row(height), inner ? inner->Row(height) : std::nullopt);
    }
}

}  // namespace drawing::raster
