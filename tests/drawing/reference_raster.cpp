#include "reference_raster.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace drawing::testing {

namespace {

// The same sample offset the rules use for wide pens: the point just below and right of the
// pixel centre.
constexpr double kSample = 1.0 / 256;

using Pixels = std::vector<TReferencePixel>;

// One 8 × 8 tile a style; 'x' is painted. Row y of the surface uses row y mod 8, column x mod 8.
const char* const kPatterns[8][8] = {
    {"xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx"},  // solid
    {"........", "........", "........", "........", "........", "........", "........", "........"},  // clear
    {"xxxxxxxx", "........", "........", "........", "........", "........", "........", "........"},  // horizontal
    {"x.......", "x.......", "x.......", "x.......", "x.......", "x.......", "x.......", "x......."},  // vertical
    {"x.......", ".x......", "..x.....", "...x....", "....x...", ".....x..", "......x.", ".......x"},  // falling
    {"x.......", ".......x", "......x.", ".....x..", "....x...", "...x....", "..x.....", ".x......"},  // rising
    {"xxxxxxxx", "x.......", "x.......", "x.......", "x.......", "x.......", "x.......", "x......."},  // cross
    {"x.......", ".x.....x", "..x...x.", "...x.x..", "....x...", "...x.x..", "..x...x.", ".x.....x"},  // both diagonals
};

double DistanceToSegment(double px, double py, double ax, double ay, double bx, double by) {
    const double dx = bx - ax, dy = by - ay, lengthSquared = dx * dx + dy * dy;
    const double t = lengthSquared == 0 ? 0 : std::clamp(((px - ax) * dx + (py - ay) * dy) / lengthSquared, 0.0, 1.0);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

// Distance from (y0, y1), both >= 0, to the ellipse with semi-axes e0 >= e1 > 0 (Eberly's
// robust bisection on the foot point's Lagrange parameter).
double DistanceToEllipseInQuadrant(double e0, double e1, double y0, double y1) {
    if (y1 > 0) {
        if (y0 > 0) {
            const double z0 = y0 / e0, z1 = y1 / e1, g = z0 * z0 + z1 * z1 - 1;
            if (g == 0) return 0;
            const double r0 = (e0 / e1) * (e0 / e1), n0 = r0 * z0;
            double s0 = z1 - 1, s1 = g < 0 ? 0 : std::hypot(n0, z1) - 1, s = 0;
            for (int i = 0; i < 200; ++i) {
                s = (s0 + s1) / 2;
                if (s == s0 || s == s1) break;
                const double ratio0 = n0 / (s + r0), ratio1 = z1 / (s + 1);
                const double value = ratio0 * ratio0 + ratio1 * ratio1 - 1;
                if (value > 0) s0 = s;
                else if (value < 0) s1 = s;
                else break;
            }
            const double x0 = r0 * y0 / (s + r0), x1 = y1 / (s + 1);
            return std::hypot(x0 - y0, x1 - y1);
        }
        return std::abs(y1 - e1);
    }
    const double numerator = e0 * y0, denominator = e0 * e0 - e1 * e1;
    if (numerator < denominator) {
        const double ratio = numerator / denominator;
        return std::hypot(e0 * ratio - y0, e1 * std::sqrt(1 - ratio * ratio));
    }
    return std::abs(y0 - e0);
}

double DistanceToEllipse(double cx, double cy, double a, double b, double px, double py) {
    const double u = std::abs(px - cx), v = std::abs(py - cy);
    return a >= b ? DistanceToEllipseInQuadrant(a, b, u, v) : DistanceToEllipseInQuadrant(b, a, v, u);
}

struct Box {
    std::int64_t Left, Top, Right, Bottom;
    static Box Of(TPoint a, TPoint b) {
        return {std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y)};
    }
    bool Empty() const { return Left == Right || Top == Bottom; }
    bool Contains(int x, int y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
};

// Which side of a closed boundary a pixel centre lies on, and how far from it.
struct TSide {
    bool Inside;
    double Distance;
};

// A wide outline centred on a closed boundary: the pen where the sample is within half the
// width of it, the brush (through its pattern) on the inside pixels it leaves.
Pixels WideShape(int width, int height, int penWidth, TFPBrushStyle style,
                 const std::function<double(double, double)>& distanceToBoundary,
                 const std::function<TSide(int, int)>& side) {
    Pixels pixels(std::size_t(width) * height);
    const double radius = penWidth / 2.0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            TReferencePixel& pixel = pixels[std::size_t(y) * width + x];
            const double distance = distanceToBoundary(x + kSample, y + kSample);
            pixel.Margin = std::abs(distance - radius);
            if (distance <= radius) {
                pixel.Owner = TReferencePixel::Pen;
                continue;
            }
            const TSide where = side(x, y);
            pixel.Margin = std::min(pixel.Margin, where.Distance);
            if (where.Inside && TReferenceRaster::HatchPaints(style, x, y)) pixel.Owner = TReferencePixel::Brush;
        }
    return pixels;
}

}  // namespace

bool TReferenceRaster::HatchPaints(TFPBrushStyle style, int x, int y) {
    return kPatterns[style][y & 7][x & 7] == 'x';
}

Pixels TReferenceRaster::LineTo(TPoint from, TPoint to, int penWidth) const {
    Pixels pixels(std::size_t(width_) * height_);
    if (from == to) return pixels;
    if (penWidth >= 2) {
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                const double distance = DistanceToSegment(x + kSample, y + kSample, from.X, from.Y, to.X, to.Y);
                TReferencePixel& pixel = pixels[std::size_t(y) * width_ + x];
                pixel.Margin = std::abs(distance - penWidth / 2.0);
                if (distance <= penWidth / 2.0) pixel.Owner = TReferencePixel::Pen;
            }
        return pixels;
    }
    // A one-pixel line: step i along the longer axis lights the pixel nearest the exact line,
    // halves rounded up, for i from 0 up to, not including, the end point.
    const std::int64_t dx = std::int64_t(to.X) - from.X, dy = std::int64_t(to.Y) - from.Y;
    const std::int64_t major = std::max(std::abs(dx), std::abs(dy)), minor = std::min(std::abs(dx), std::abs(dy));
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const std::int64_t alongMajor = xMajor ? (x - from.X) * (dx < 0 ? -1 : 1) : (y - from.Y) * (dy < 0 ? -1 : 1);
            const std::int64_t alongMinor = xMajor ? (y - from.Y) * (dy < 0 ? -1 : 1) : (x - from.X) * (dx < 0 ? -1 : 1);
            if (alongMajor < 0 || alongMajor >= major) continue;
            if (alongMinor == (2 * alongMajor * minor + major) / (2 * major))
                pixels[std::size_t(y) * width_ + x].Owner = TReferencePixel::Pen;
        }
    return pixels;
}

Pixels TReferenceRaster::Rectangle(TPoint a, TPoint b, int penWidth, TFPBrushStyle style) const {
    Pixels pixels(std::size_t(width_) * height_);
    const Box box = Box::Of(a, b);
    if (box.Empty()) return pixels;
    if (penWidth >= 2) {
        // The boundary runs along the box's edges, half a pixel outside its border pixels' centres.
        const double left = double(box.Left) - 0.5, right = double(box.Right) - 0.5, top = double(box.Top) - 0.5,
                     bottom = double(box.Bottom) - 0.5;
        auto distance = [=](double px, double py) {
            return std::min({DistanceToSegment(px, py, left, top, right, top), DistanceToSegment(px, py, right, top, right, bottom),
                             DistanceToSegment(px, py, right, bottom, left, bottom), DistanceToSegment(px, py, left, bottom, left, top)});
        };
        auto side = [=](int x, int y) { return TSide{box.Contains(x, y), distance(x, y)}; };
        return WideShape(width_, height_, penWidth, style, distance, side);
    }
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            if (!box.Contains(x, y)) continue;
            const bool border = x == box.Left || x == box.Right - 1 || y == box.Top || y == box.Bottom - 1;
            TReferencePixel& pixel = pixels[std::size_t(y) * width_ + x];
            if (border) pixel.Owner = TReferencePixel::Pen;
            else if (HatchPaints(style, x, y)) pixel.Owner = TReferencePixel::Brush;
        }
    return pixels;
}

Pixels TReferenceRaster::Ellipse(TPoint a, TPoint b, int penWidth, TFPBrushStyle style) const {
    Pixels pixels(std::size_t(width_) * height_);
    const Box box = Box::Of(a, b);
    if (box.Empty()) return pixels;
    // Inscribed in the box: it touches the box's outer edges; pixel centres are whole numbers.
    const double cx = double(box.Left + box.Right - 1) / 2, cy = double(box.Top + box.Bottom - 1) / 2;
    const double rx = double(box.Right - box.Left) / 2, ry = double(box.Bottom - box.Top) / 2;
    auto distance = [=](double px, double py) { return DistanceToEllipse(cx, cy, rx, ry, px, py); };
    // Inside when the centre is inside or on the curve.
    auto side = [=](int x, int y) {
        return TSide{std::pow((x - cx) / rx, 2) + std::pow((y - cy) / ry, 2) <= 1, distance(x, y)};
    };
    if (penWidth >= 2) return WideShape(width_, height_, penWidth, style, distance, side);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const TSide here = side(x, y);
            TReferencePixel& pixel = pixels[std::size_t(y) * width_ + x];
            pixel.Margin = here.Distance;
            if (!here.Inside) continue;
            // On the border when a 4-neighbour is outside.
            bool border = false;
            for (const auto& [nx, ny] : {std::pair{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}}) {
                const TSide neighbour = side(nx, ny);
                border = border || !neighbour.Inside;
                pixel.Margin = std::min(pixel.Margin, neighbour.Distance);
            }
            if (border) pixel.Owner = TReferencePixel::Pen;
            else if (HatchPaints(style, x, y)) pixel.Owner = TReferencePixel::Brush;
        }
    return pixels;
}

Pixels TReferenceRaster::FillRect(TRect rect, TFPBrushStyle style) const {
    Pixels pixels(std::size_t(width_) * height_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            if (rect.Contains(x, y) && HatchPaints(style, x, y)) pixels[std::size_t(y) * width_ + x].Owner = TReferencePixel::Brush;
    return pixels;
}

}  // namespace drawing::testing
