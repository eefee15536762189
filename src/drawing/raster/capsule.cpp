#include "drawing/raster/capsule.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace drawing::raster {

namespace {

struct TInterval {
    double Low = 0;
    double High = 0;
};

// Keeps the part of a–b inside [-margin, width + margin] × [-margin, height + margin]
// (Liang–Barsky). Nothing of a capsule outside that box can reach the surface.
std::optional<std::pair<TPointF, TPointF>> ClipSegment(TPointF a, TPointF b, double width,
                                                       double height, double margin) {
    double t0 = 0, t1 = 1;
    const double dx = b.X - a.X, dy = b.Y - a.Y;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.X + margin, width + margin - a.X, a.Y + margin, height + margin - a.Y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return std::nullopt;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        if (t0 > t1) return std::nullopt;
    }
    return std::pair{TPointF{a.X + t0 * dx, a.Y + t0 * dy}, TPointF{a.X + t1 * dx, a.Y + t1 * dy}};
}

// The x with low <= slope * x + offset <= high; all of x when slope is 0 and offset fits.
std::optional<TInterval> SolveSlab(double slope, double offset, double low, double high) {
    if (slope == 0) {
        if (offset < low || offset > high) return std::nullopt;
        return TInterval{-HUGE_VAL, HUGE_VAL};
    }
    double x0 = (low - offset) / slope, x1 = (high - offset) / slope;
    if (x0 > x1) std::swap(x0, x1);
    return TInterval{x0, x1};
}

std::optional<TInterval> DiscRow(TPointF centre, double radius, double y) {
    const double dy = y - centre.Y;
    const double rest = radius * radius - dy * dy;
    if (rest < 0) return std::nullopt;
    const double half = std::sqrt(rest);
    return TInterval{centre.X - half, centre.X + half};
}

// The band of the segment's length, |distance from the line| <= radius, cut by row y.
std::optional<TInterval> BandRow(TPointF a, TPointF b, double radius, double y) {
    const double dx = b.X - a.X, dy = b.Y - a.Y;
    const double lengthSquared = dx * dx + dy * dy;
    if (lengthSquared == 0) return std::nullopt;
    const double py = y - a.Y;
    const double length = std::sqrt(lengthSquared);
    // Along the segment: (x - a.X) * dx + py * dy in [0, length²].
    const auto along = SolveSlab(dx, py * dy, 0, lengthSquared);
    // Across it: (x - a.X) * dy - py * dx in [-radius·length, radius·length].
    const auto across = SolveSlab(dy, -py * dx, -radius * length, radius * length);
    if (!along || !across) return std::nullopt;
    const TInterval both{std::max(along->Low, across->Low), std::min(along->High, across->High)};
    if (both.Low > both.High) return std::nullopt;
    return TInterval{both.Low + a.X, both.High + a.X};
}

// Doubles this far out are still exact integers and far beyond any surface.
constexpr double kCoordinateLimit = 1e15;

std::int64_t FirstPixelFrom(double low) {
    return std::int64_t(std::ceil(std::clamp(low - kSampleOffset, -kCoordinateLimit, kCoordinateLimit)));
}
std::int64_t LastPixelTo(double high) {
    return std::int64_t(std::floor(std::clamp(high - kSampleOffset, -kCoordinateLimit, kCoordinateLimit)));
}

}  // namespace

void AddCapsule(TRowSpans& spans, std::int32_t surfaceWidth, std::int32_t surfaceHeight, TPointF a,
                TPointF b, double radius) {
    const auto clipped = ClipSegment(a, b, surfaceWidth, surfaceHeight, radius + 2);
    if (!clipped) return;
    const auto [from, to] = *clipped;

    const std::int64_t firstRow = std::max<std::int64_t>(FirstPixelFrom(std::min(from.Y, to.Y) - radius), 0);
    const std::int64_t lastRow = std::min<std::int64_t>(LastPixelTo(std::max(from.Y, to.Y) + radius), surfaceHeight - 1);
    for (std::int64_t y = firstRow; y <= lastRow; ++y) {
        const double sampleY = double(y) + kSampleOffset;
        std::optional<TInterval> row;
        for (const auto& part : {DiscRow(from, radius, sampleY), DiscRow(to, radius, sampleY),
                                 BandRow(from, to, radius, sampleY)}) {
            if (!part) continue;
            row = row ? TInterval{std::min(row->Low, part->Low), std::max(row->High, part->High)} : part;
        }
        if (row) spans.Add(y, FirstPixelFrom(row->Low), LastPixelTo(row->High) + 1);
    }
}

}  // namespace drawing::raster
