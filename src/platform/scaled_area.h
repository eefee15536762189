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

private:
    struct TAxis {
        qreal Ratio;
        int Origin;
        // The surface pixel a pointer over device pixel `device` paints.
        int SurfacePixel(int device) const;
        // The first device pixel that shows `surface` or a pixel after it.
        int FirstDevicePixel(int surface) const;
    };
    TAxis across_, down_;
};

}  // namespace platform
