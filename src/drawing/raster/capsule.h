#pragma once

#include "drawing/raster/row_spans.h"

namespace drawing::raster {

struct TPointF {
    double X = 0;
    double Y = 0;
};

// Pixel (x, y) stands for its centre; a wide stroke owns the pixels whose point
// (x + kSampleOffset, y + kSampleOffset) lies in the closed shape. The small offset breaks
// ties on the boundary, so a pen of width w covers exactly w rows of a horizontal line.
constexpr double kSampleOffset = 1.0 / 256;

// Adds the pixels within `radius` of the segment a–b: a wide line with round ends.
void AddCapsule(TRowSpans& spans, std::int32_t surfaceWidth, std::int32_t surfaceHeight,
                TPointF a, TPointF b, double radius);

}  // namespace drawing::raster
