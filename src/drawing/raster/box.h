#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>

namespace drawing::raster {

// A shape's pixel box from two opposite corners in either order: x in [Left, Right),
// y in [Top, Bottom). 64-bit so that no corner arithmetic can overflow.
struct TBox {
    std::int64_t Left, Top, Right, Bottom;

    static TBox FromCorners(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
        return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
    }
    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    // The box's rows that lie on a surface of this height: [first, end).
    std::pair<std::int64_t, std::int64_t> RowsOn(std::int32_t surfaceHeight) const {
        return {std::max<std::int64_t>(Top, 0), std::min<std::int64_t>(Bottom, surfaceHeight)};
    }
};

}  // namespace drawing::raster
