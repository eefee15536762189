#pragma once

namespace drawing::raster {

// Wide strokes live in continuous coordinates, where pixel (x, y) is the point (x, y).
struct TPointF {
    double X = 0;
    double Y = 0;
};

// How far a shape reaches along one row: a closed range of x in continuous coordinates.
struct TExtent {
    double Low = 0;
    double High = 0;
};

}  // namespace drawing::raster
