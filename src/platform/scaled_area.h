#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>

class QPainter;

namespace platform {

// The drawing area on a screen of `ratio` device pixels to a logical one. Each device pixel
// shows exactly one surface pixel, unblended: the one a pointer over that device pixel paints,
// as Qt maps a pointer (its position divided by the ratio, less the area's place in the
// window), so that what a person sees under the pointer is what a click there changes.
class TScaledArea {
public:
    // `origin`: the area's top-left corner in its window, in logical pixels.
    TScaledArea(qreal ratio, QPoint origin) : across_{ratio, origin.x()}, down_{ratio, origin.y()} {}

    bool IsOneToOne() const { return across_.Ratio == 1; }
    // Draws `part` of the area's picture through `painter`, which paints the area.
    void Draw(QPainter& painter, const QImage& picture, const QRect& part) const;

    // The same, written straight into `buffer`, a plain 32-bit image whose pixel (0, 0) is the
    // window's device pixel `shift`: exact whatever the scale, as Qt's rounding of fractional
    // positions is not.
    void CopyInto(QImage& buffer, QPoint shift, const QImage& picture, const QRect& part) const;
    // Fills the device pixels within `clip` (the buffer's) that show none of a picture of `size`
    // with `background`: where the area's place falls between device pixels, Qt gives the area
    // an edge row or column that a pointer over it finds outside it.
    void FillAround(QImage& buffer, QPoint shift, const QRect& clip, QSize size, QRgb background) const;

private:
    struct TAxis {
        qreal Ratio;
        int Origin;
        // The surface pixel a pointer over device pixel `device` paints.
        int SurfacePixel(int device) const;
        // The first device pixel that shows `surface` or a pixel after it.
        int FirstDevicePixel(int surface) const;
    };
    // The device pixels that show `part`.
    QRect DevicePixels(const QRect& part) const;
    TAxis across_, down_;
};

}  // namespace platform
