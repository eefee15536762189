#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "drawing/raster/interval.h"

namespace drawing::raster {

// Where each row's sample line crosses a convex polygon, for the rows on the surface.
class TConvexRows {
public:
    TConvexRows(std::span<const TPointF> polygon, std::int32_t surfaceHeight);

    TRowRange Rows() const { return {first_, first_ + std::int64_t(rows_.size()) - 1}; }
    std::optional<TInterval> Row(std::int64_t y) const {
        const auto index = std::uint64_t(y - first_);
        if (index >= rows_.size() || rows_[index].Low > rows_[index].High) return std::nullopt;
        return rows_[index];
    }

private:
    std::int64_t first_ = 0;
    std::vector<TInterval> rows_;  // Low > High: the row misses the polygon
};

// The half-plane normal · p <= offset.
struct THalfPlane {
    TPointF Normal;
    double Offset;
};
// The convex polygon inside all the half-planes, whose normals must go once round the circle in
// increasing angle, and whose intersection must hold a point strictly inside them all.
std::vector<TPointF> IntersectHalfPlanes(std::span<const THalfPlane> halfPlanes);

}  // namespace drawing::raster
