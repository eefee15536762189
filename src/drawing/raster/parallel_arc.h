#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "drawing/raster/continuous.h"

namespace drawing::raster {

// A unit normal of the ellipse in its first quadrant: (cos φ, sin φ) for φ in [0, π/2].
struct TDirection {
    double Cos, Sin;
};

// A quarter of the curve at signed distance `offset` from an axis-aligned ellipse with semi-axes
// a and b (outwards when positive), relative to the ellipse's centre. The point whose normal is
// (c, s) is ((a²/L + offset) c, (b²/L + offset) s) with L = √(a²c² + b²s²). The arc runs from
// the direction `from`, where it meets the x axis, to `to`, where it meets the y axis; along
// it the height rises and the half-width falls. It must bound a convex region there: the pen
// is no wider than the curve's bend, or the arc is cut to the part the moved tangents keep.
class TParallelArc {
public:
    TParallelArc(double a, double b, double offset, TDirection from, TDirection to, double centreX);

    // The height of the arc's end on the y axis; rows farther from the centre miss it.
    double Top() const { return points_.back().Y; }
    // The row at height |y - centre| across the region the arc bounds, for an ellipse centred on
    // `centreX`; nothing beyond the top. Its ends are exact where they decide a pixel's sample.
    // Calls for nearby heights are cheapest one after another.
    std::optional<TExtent> Row(double height);

private:
    struct TPoint {
        TDirection Normal;
        double X, Y;
        double Speed;  // the arc's length per radian of its normal
        double TangentIntercept = 0, TangentSlope = 0, ChordSlope = 0;  // the lines that bound the arc near it
    };

    TPoint At(TDirection normal) const;
    // Where the arc reaches `height` between its points `segment` and `segment + 1`.
    double HalfWidthOnArc(double height, std::size_t segment) const;

    double a2_, b2_, offset_, centreX_;
    double rightPhase_, leftPhase_;  // where the samples lie beyond whole pixels from the centre
    std::vector<TPoint> points_;
    std::size_t segment_ = 0;  // where the last row crossed
};

}  // namespace drawing::raster
