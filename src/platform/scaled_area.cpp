#include "platform/scaled_area.h"

#include <algorithm>
#include <cmath>
#include <cstring>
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

// The part's device pixels are made as CopyInto writes them, then drawn with the painter told to
// work in device pixels, so that it copies them one to one.
void TScaledArea::Draw(QPainter& painter, const QImage& picture, const QRect& part) const {
    const QRect device = DevicePixels(part);
    if (device.isEmpty()) return;
    QImage shown(device.size(), QImage::Format_RGB32);
    CopyInto(shown, device.topLeft(), picture, part);
    const qreal ratio = across_.Ratio;
    painter.save();
    painter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    painter.drawImage(QPointF(device.left() - across_.Origin * ratio, device.top() - down_.Origin * ratio), shown);
    painter.restore();
}

QRect TScaledArea::DevicePixels(const QRect& part) const {
    if (IsOneToOne()) return part.translated(across_.Origin, down_.Origin);
    return QRect(QPoint(across_.FirstDevicePixel(part.left()), down_.FirstDevicePixel(part.top())),
                 QPoint(across_.FirstDevicePixel(part.right() + 1) - 1, down_.FirstDevicePixel(part.bottom() + 1) - 1));
}

void TScaledArea::CopyInto(QImage& buffer, QPoint shift, const QImage& picture, const QRect& part) const {
    const QRect target = DevicePixels(part) & buffer.rect().translated(shift);
    if (target.isEmpty()) return;
    const std::size_t width = std::size_t(target.width());
    // Unscaled, a row's device pixels show one run of surface pixels; scaled, each its own.
    std::vector<int> columns;
    if (!IsOneToOne())
        for (std::size_t x = 0; x < width; ++x) columns.push_back(across_.SurfacePixel(target.left() + int(x)));
    const int firstColumn = across_.SurfacePixel(target.left());
    for (int y = target.top(); y <= target.bottom(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(picture.constScanLine(down_.SurfacePixel(y)));
        auto* to = reinterpret_cast<QRgb*>(buffer.scanLine(y - shift.y())) + (target.left() - shift.x());
        if (columns.empty()) std::memcpy(to, from + firstColumn, width * sizeof(QRgb));
        else for (const int column : columns) *to++ = from[column];
    }
}

void TScaledArea::FillAround(QImage& buffer, QPoint shift, const QRect& clip, QSize size, QRgb background) const {
    const QRect shown = DevicePixels(QRect(QPoint(), size));
    const QRegion around = QRegion(clip.translated(shift) & buffer.rect().translated(shift)).subtracted(shown);
    for (const QRect& rect : around)
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(buffer.scanLine(y - shift.y())) + (rect.left() - shift.x());
            std::fill(row, row + rect.width(), background);
        }
}

}  // namespace platform
