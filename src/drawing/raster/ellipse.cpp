#include "drawing/raster/ellipse.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "drawing/raster/capsule.h"

namespace drawing::raster {

namespace {

struct TSpan {
    std::int64_t Begin, End;  // [Begin, End)
};

struct TEllipse {
    double CentreX, CentreY, RadiusX, RadiusY;

    explicit TEllipse(const TBox& box)
        : CentreX((double(box.Left) + double(box.Right) - 1) / 2),
          CentreY((double(box.Top) + double(box.Bottom) - 1) / 2),
          RadiusX((double(box.Right) - double(box.Left)) / 2),
          RadiusY((double(box.Bottom) - double(box.Top)) / 2) {}

    std::optional<TSpan> Row(std::int64_t y) const {
        const double dy = (double(y) - CentreY) / RadiusY;
        if (dy * dy > 1) return std::nullopt;
        const double half = RadiusX * std::sqrt(1 - dy * dy);
        return TSpan{std::int64_t(std::ceil(CentreX - half)), std::int64_t(std::floor(CentreX + half)) + 1};
    }
};

std::pair<std::int64_t, std::int64_t> VisibleRows(const TBox& box, std::int32_t height) {
    return {std::max<std::int64_t>(box.Top, 0), std::min<std::int64_t>(box.Bottom, height)};
}

// Pixels of a row whose four neighbours are all inside.
std::optional<TSpan> InnerSpan(const TEllipse& ellipse, std::int64_t y, const TSpan& row) {
    const auto above = ellipse.Row(y - 1), below = ellipse.Row(y + 1);
    if (!above || !below) return std::nullopt;
    const TSpan inner{std::max({row.Begin + 1, above->Begin, below->Begin}),
                      std::min({row.End - 1, above->End, below->End})};
    if (inner.Begin >= inner.End) return std::nullopt;
    return inner;
}

// Enough chords that none strays more than a tenth of a pixel from the curve; a multiple of
// four so that the ends of both axes are vertices.
int ChordCount(double radius) {
    const double wanted = std::numbers::pi * std::sqrt(5 * radius);
    return 4 * int(std::clamp(std::ceil(wanted / 4), 2.0, 1024.0));
}

}  // namespace

void PaintEllipse(TSpanPainter& painter, const TBox& box) {
    const TEllipse ellipse(box);
    const auto [top, bottom] = VisibleRows(box, painter.Height());
    for (std::int64_t y = top; y < bottom; ++y)
        if (const auto row = ellipse.Row(y)) painter.Fill(y, row->Begin, row->End);
}

void PaintEllipseBorder(TSpanPainter& painter, const TBox& box) {
    const TEllipse ellipse(box);
    const auto [top, bottom] = VisibleRows(box, painter.Height());
    for (std::int64_t y = top; y < bottom; ++y) {
        const auto row = ellipse.Row(y);
        if (!row) continue;
        if (const auto inner = InnerSpan(ellipse, y, *row)) {
            painter.Fill(y, row->Begin, inner->Begin);
            painter.Fill(y, inner->End, row->End);
        } else {
            painter.Fill(y, row->Begin, row->End);
        }
    }
}

void AddEllipseOutline(TRowSpans& spans, std::int32_t surfaceWidth, std::int32_t surfaceHeight,
                       const TBox& box, double radius) {
    const TEllipse ellipse(box);
    const int chords = ChordCount(std::max(ellipse.RadiusX, ellipse.RadiusY));
    auto vertex = [&](int i) {
        const double angle = 2 * std::numbers::pi * i / chords;
        return TPointF{ellipse.CentreX + ellipse.RadiusX * std::cos(angle),
                       ellipse.CentreY + ellipse.RadiusY * std::sin(angle)};
    };
    TPointF previous = vertex(0);
    for (int i = 1; i <= chords; ++i) {
        const TPointF next = vertex(i % chords);
        AddCapsule(spans, surfaceWidth, surfaceHeight, previous, next, radius);
        previous = next;
    }
}

}  // namespace drawing::raster
