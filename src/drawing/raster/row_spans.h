#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "drawing/raster/span_painter.h"

namespace drawing::raster {

// Collects spans of a shape made of overlapping parts (the capsules of a wide outline)
// so that each pixel is painted once, however many parts cover it.
class TRowSpans {
public:
    explicit TRowSpans(std::int32_t height) : rows_(std::size_t(std::max(height, 0))) {}

    // Adds x in [xBegin, xEnd) of row y; rows off the surface are dropped.
    void Add(std::int64_t y, std::int64_t xBegin, std::int64_t xEnd);
    void PaintInto(TSpanPainter& painter);

private:
    std::vector<std::vector<std::pair<std::int64_t, std::int64_t>>> rows_;
};

}  // namespace drawing::raster
