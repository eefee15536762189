#include "platform/scaled_area.h"

#include <cmath>
#include <vector>

#include <QPainter>

namespace platform {

// In Qt's order of operations, so that the rounding is the same as a pointer's.
int TScaledArea::TAxis::SurfacePixel(int device) const { return int(std::floor(device / Ratio - Origin)); }

int TScaledArea::TAxis::FirstDevicePixel(int surface) const {
    int device = int(std::ceil((surface + Origin) * Ratio));
    while (SurfacePixel(device - 1) >= surface) --device;
    while (SurfacePixel(device) < surface) ++device;
    return device;
}

// The part is drawn at the device pixels that show it, each from its own surface pixel, with
// the painter told to work in device pixels, so that it copies it one to one.
void TScaledArea::Draw(QPainter& painter, const QImage& picture, const QRect& part) const {
    const int left = across_.FirstDevicePixel(part.left()), right = across_.FirstDevicePixel(part.right() + 1);
    const int top = down_.FirstDevicePixel(part.top()), bottom = down_.FirstDevicePixel(part.bottom() + 1);
    if (left >= right || top >= bottom) return;
    std::vector<int> columns;
    for (int x = left; x < right; ++x) columns.push_back(across_.SurfacePixel(x));
    QImage shown(right - left, bottom - top, QImage::Format_RGB32);
    for (int y = top; y < bottom; ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(picture.constScanLine(down_.SurfacePixel(y)));
        auto* to = reinterpret_cast<QRgb*>(shown.scanLine(y - top));
        for (const int column : columns) *to++ = from[column];
    }
    const qreal ratio = across_.Ratio;
    painter.save();
    painter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    painter.drawImage(QPointF(left - across_.Origin * ratio, top - down_.Origin * ratio), shown);
    painter.restore();
}

}  // namespace platform
