/*
 * Turns a continuous vertical extent into surface rows; First > Last means none are visible.
 */
#include "drawing/raster/interval.h"

namespace drawing::raster {

TRowRange VisibleRows(double low, double high, std::int32_t surfaceHeight) {
    return {std::max<std::int64_t>(FirstPixelFrom(low), 0), std::min<std::int64_t>(LastPixelTo(high), surfaceHeight - 1)};
}

}  // namespace drawing::raster
