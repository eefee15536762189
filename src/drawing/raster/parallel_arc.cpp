#include "drawing/raster/parallel_arc.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "drawing/raster/sampling.h"

namespace drawing::raster {

namespace {

// How far the chords between the arc's stored points may stray from it. Only rows where a
// sample lies between chord and tangents are worked out exactly, so this trades stored points
// against exact rows; it decides no pixel.
constexpr double kSag = 0.005;
// The arc is stored in pieces of equal angle, each with at most so many points.
constexpr int kPieces = 8, kMostPerPiece = 128;

double Cross(TDirection u, TDirection v) { return u.Cos * v.Sin - u.Sin * v.Cos; }

TDirection Normalised(double cos, double sin) {
    const double inverse = 1 / std::sqrt(cos * cos + sin * sin);
    return {cos * inverse, sin * inverse};
}

// Turns the direction by atan(step): as good as by `step` for the small steps it is used for,
// and it needs no trigonometry.
TDirection Turned(TDirection d, double step) { return Normalised(d.Cos - d.Sin * step, d.Sin + d.Cos * step); }

// How far the nearest sample lies beyond `x`, less a whole number: the samples a row holds on
// that side are this far and whole pixels more from its centre.
double SamplePhase(double x) {
    const double offset = kSampleOffset - x;
    return offset - double(ClampedFloor(offset));
}

// How many of a row's samples on one side lie within `distance` >= 0 of its centre.
std::int64_t SamplesWithin(double distance, double phase) { return std::int64_t(std::min(distance, 1e15) + 1 - phase); }

}  // namespace

TParallelArc::TParallelArc(double a, double b, double offset, TDirection from, TDirection to, double centreX)
    : a2_(a * a), b2_(b * b), offset_(offset), centreX_(centreX), rightPhase_(SamplePhase(centreX)),
      leftPhase_(1 - rightPhase_ == 1 ? 0 : 1 - rightPhase_) {
    // Even steps of the normal's angle in each piece, as fine as the piece's faster end needs:
    // along a quarter the speed only rises or only falls, so an end is the worst.
    const double first = std::atan2(from.Sin, from.Cos), piece = (std::atan2(to.Sin, to.Cos) - first) / kPieces;
    points_.reserve(kPieces * 16);
    TPoint start = At(from);
    start.Y = 0;
    for (int index = 1; index <= kPieces; ++index) {
        const TPoint end = At(index == kPieces ? to : TDirection{std::cos(first + index * piece), std::sin(first + index * piece)});
        const double fastest = std::max({start.Speed, end.Speed, 1e-300});
        const double count = std::clamp(std::ceil(piece / std::sqrt(8 * kSag / fastest)), 1.0, double(kMostPerPiece));
        const double stepCos = std::cos(piece / count), stepSin = std::sin(piece / count);
        points_.push_back(start);
        TDirection normal = start.Normal;
        for (int step = 1; step < int(count); ++step) {
            normal = {normal.Cos * stepCos - normal.Sin * stepSin, normal.Sin * stepCos + normal.Cos * stepSin};
            points_.push_back(At(normal));
        }
        start = end;
    }
    start.X = 0;
    points_.push_back(start);
    for (std::size_t i = 0; i < points_.size(); ++i) {
        TPoint& p = points_[i];
        // The tangent c x + s y = c X + s Y as x = intercept - slope · y; none bounds the top.
        p.TangentSlope = p.Normal.Cos > 0 ? p.Normal.Sin / p.Normal.Cos : 0;
        p.TangentIntercept = p.Normal.Cos > 0 ? p.X + p.TangentSlope * p.Y : std::numeric_limits<double>::infinity();
        const double rise = i + 1 < points_.size() ? points_[i + 1].Y - p.Y : 0;
        p.ChordSlope = rise > 0 ? (points_[i + 1].X - p.X) / rise : 0;
    }
}

TParallelArc::TPoint TParallelArc::At(TDirection normal) const {
    const double inverse = 1 / std::sqrt(a2_ * normal.Cos * normal.Cos + b2_ * normal.Sin * normal.Sin);
    return {.Normal = normal,
            .X = (a2_ * inverse + offset_) * normal.Cos,
            .Y = (b2_ * inverse + offset_) * normal.Sin,
            .Speed = a2_ * b2_ * inverse * inverse * inverse + offset_};
}

std::optional<TExtent> TParallelArc::Row(double height) {
    if (!(height <= Top())) return std::nullopt;
    while (segment_ + 2 < points_.size() && points_[segment_ + 1].Y < height) ++segment_;
    while (segment_ > 0 && points_[segment_].Y > height) --segment_;
    const TPoint &low = points_[segment_], &high = points_[segment_ + 1];
    // The arc bulges out of its chord and stays inside its tangents, as a convex curve does.
    const double chord = low.X + low.ChordSlope * (height - low.Y);
    const double tangents = std::min(low.TangentIntercept - low.TangentSlope * height, high.TangentIntercept - high.TangentSlope * height);
    const bool decided = SamplesWithin(chord, rightPhase_) == SamplesWithin(tangents, rightPhase_) &&
                         SamplesWithin(chord, leftPhase_) == SamplesWithin(tangents, leftPhase_);
    const double halfWidth = decided ? chord : HalfWidthOnArc(height, segment_);
    return TExtent{centreX_ - halfWidth, centreX_ + halfWidth};
}

// Newton's method on the normal's angle, kept inside the segment's bracket by bisection where
// a step would leave it; it stops once a step moves the point by a negligible part of the arc.
double TParallelArc::HalfWidthOnArc(double height, std::size_t segment) const {
    TDirection below = points_[segment].Normal, above = points_[segment + 1].Normal;
    const double tolerance = 1e-12 * (std::sqrt(std::max(a2_, b2_)) + std::abs(offset_) + 1);
    // Start where the chord crosses the height, in proportion between the ends' normals.
    const double share = (height - points_[segment].Y) / (points_[segment + 1].Y - points_[segment].Y);
    TDirection normal = Normalised(below.Cos + share * (above.Cos - below.Cos), below.Sin + share * (above.Sin - below.Sin));
    for (int iteration = 0; iteration < 100; ++iteration) {
        const TPoint point = At(normal);
        if (point.Y == height) return point.X;
        (point.Y < height ? below : above) = normal;
        const double rate = point.Speed * normal.Cos;  // the height's change per radian
        const double step = (height - point.Y) / rate;
        TDirection next = Turned(normal, step);
        const bool inside = rate > 0 && Cross(below, next) > 0 && Cross(next, above) > 0;
        if (!inside) next = Normalised(below.Cos + above.Cos, below.Sin + above.Sin);
        const double moved = inside ? std::abs(step) * point.Speed : Cross(below, above) * point.Speed;
        normal = next;
        if (!(moved > tolerance)) break;
    }
    return At(normal).X;
}

}  // namespace drawing::raster
