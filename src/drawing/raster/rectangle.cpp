#include "drawing/raster/rectangle.h"

#include <algorithm>

#include "drawing/raster/capsule.h"

namespace drawing::raster {

namespace {

// Rows of the box that lie on the surface.
std::pair<std::int64_t, std::int64_t> VisibleRows(const TBox& box, std::int32_t height) {
    return {std::max<std::int64_t>(box.Top, 0), std::min<std::int64_t>(box.Bottom, height)};
}

}  // namespace

void PaintBox(TSpanPainter& painter, const TBox& box) {
    const auto [top, bottom] = VisibleRows(box, painter.Height());
    for (std::int64_t y = top; y < bottom; ++y) painter.Fill(y, box.Left, box.Right);
}

void PaintBoxBorder(TSpanPainter& painter, const TBox& box) {
    const auto [top, bottom] = VisibleRows(box, painter.Height());
    for (std::int64_t y = top; y < bottom; ++y) {
        if (y == box.Top || y == box.Bottom - 1) {
            painter.Fill(y, box.Left, box.Right);
        } else {
            painter.Fill(y, box.Left, box.Left + 1);
            painter.Fill(y, box.Right - 1, box.Right);
        }
    }
}

void AddBoxOutline(TRowSpans& spans, std::int32_t surfaceWidth, std::int32_t surfaceHeight,
                   const TBox& box, double radius) {
    // Pixel centres are whole numbers, so the box's edges lie half a pixel outside them.
    const double left = double(box.Left) - 0.5, right = double(box.Right) - 0.5;
    const double top = double(box.Top) - 0.5, bottom = double(box.Bottom) - 0.5;
    const TPointF corners[] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    for (int i = 0; i < 4; ++i)
        AddCapsule(spans, surfaceWidth, surfaceHeight, corners[i], corners[(i + 1) % 4], radius);
}

}  // namespace drawing::raster
