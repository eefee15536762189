#include <cmath>

#include <QBackingStore>
#include <QClipboard>
#include <QMouseEvent>

#include "window_fixture.h"

namespace kreslenie::testing {
namespace {

// Run with QT_SCALE_FACTOR set (ctest runs these at every scale from 1 to 3 in steps of 0.05): the surface is shown
// scaled as Qt scales the window, with nearest-neighbour sampling, and a pointer position maps
// back to the surface pixel under it.
class Scaling : public WindowTest {
protected:
    qreal Ratio() { return Widget(Window().Image1)->devicePixelRatioF(); }
    // The area's place in the window, and where the grab of it that ShownArea gives begins.
    QPoint Origin() { return Widget(Window().Image1)->mapTo(&Window(), QPoint()); }
    QPoint Grabbed() { return (QPointF(Origin()) * Ratio()).toPoint(); }
    // The area's logical position a pointer over the grab's device pixel has, as Qt maps it.
    QPointF LogicalAt(QPoint grabbed) { return QPointF(Grabbed() + grabbed) / Ratio() - QPointF(Origin()); }

    void SendAt(QEvent::Type type, QPointF logical, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, logical, Widget(Window().Image1)->mapToGlobal(logical), button, held, Qt::NoModifier);
        QApplication::sendEvent(Widget(Window().Image1), &event);
    }
};

// Each screen pixel of the area shows exactly one surface pixel, unblended: the one a pointer over
// the screen pixel's corner would paint, so no line is lost, doubled or smeared. Where the area's
// place in the window falls between screen pixels, its edge pixel that a pointer would find
// outside it shows the window's colour: none is left unpainted.
TEST_F(Scaling, EachScreenPixelShowsTheSurfacePixelUnderIt) {
    Canvas().Pen = {0x0000FF, 1};
    for (const auto& [from, to] : {std::pair{QPoint(50, 100), QPoint(200, 100)}, {QPoint(60, 20), QPoint(60, 300)},
                                   {QPoint(10, 10), QPoint(300, 211)}}) {
        Canvas().MoveTo(from.x(), from.y());
        Canvas().LineTo(to.x(), to.y());
    }
    const QImage shown = ShownArea();
    ASSERT_GE(shown.width(), int(441 * Ratio()));
    const QRgb window = Widget(Window().Image1)->palette().window().color().rgb() & 0xFFFFFF;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QPointF logical = LogicalAt(QPoint(x, y));
            const int surfaceX = int(std::floor(logical.x())), surfaceY = int(std::floor(logical.y()));
            const bool inside = surfaceX >= 0 && surfaceX < 441 && surfaceY >= 0 && surfaceY < 392;
            ASSERT_EQ(shown.pixel(x, y) & 0xFFFFFF, inside ? SurfacePixel(surfaceX, surfaceY) : window) << "screen pixel " << x << "," << y;
        }
    // The horizontal line's middle, seen through the screen: red, and white just above it.
    const auto firstShowing = [&](QPoint surface) {
        const QPointF device = QPointF(surface + Origin()) * Ratio();
        return shown.pixel(QPoint(int(std::ceil(device.x() - 1e-9)), int(std::ceil(device.y() - 1e-9))) - Grabbed()) & 0xFFFFFF;
    };
    EXPECT_EQ(firstShowing({120, 100}), 0xFF0000u);
    EXPECT_EQ(firstShowing({120, 99}), 0xFFFFFFu);
}

// A press at any screen pixel paints the surface pixel drawn under that screen pixel.
TEST_F(Scaling, ThePixelUnderThePointerIsTheOnePainted) {
    QTest::mouseClick(Widget(Window().Ciara), Qt::LeftButton);
    Canvas().Pen.Width = 1;
    for (const QPoint device : {QPoint(101, 77), QPoint(250, 333), QPoint(17, 380)}) {
        const QPointF logical = LogicalAt(device);
        const QPoint surface(int(std::floor(logical.x())), int(std::floor(logical.y())));
        Window().zmazClick(Widget(Window().zmaz));
        SendAt(QEvent::MouseButtonPress, logical, Qt::LeftButton, Qt::LeftButton);
        SendAt(QEvent::MouseMove, logical + QPointF(30, 0), Qt::NoButton, Qt::LeftButton);
        SendAt(QEvent::MouseButtonRelease, logical + QPointF(30, 0), Qt::LeftButton, Qt::NoButton);
        Settle();
        EXPECT_EQ(SurfacePixel(surface.x(), surface.y()), 0u) << device.x() << "," << device.y();
        EXPECT_EQ(SurfacePixel(surface.x() - 1, surface.y()), 0xFFFFFFu);
        // And on the screen, that very screen pixel shows it.
        const QImage shown = ShownArea();
        EXPECT_EQ(shown.pixel(device) & 0xFFFFFF, 0u) << device.x() << "," << device.y();
    }
}

// Pixels whose alpha is not 0xFF, read as stored: QImage::pixel() would claim RGB32 is opaque.
int SeeThroughPixels(const QImage& image) {
    int seeThrough = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        seeThrough += int(std::count_if(row, row + image.width(), [](QRgb pixel) { return qAlpha(pixel) != 0xFF; }));
    }
    return seeThrough;
}

// A compositor takes alpha at its word, so every picture of the surface that Qt is handed is
// opaque: the window's buffer, a render through Qt's own drawing, and the copy on the clipboard.
TEST_F(Scaling, EveryPictureOfTheSurfaceIsOpaque) {
    Canvas().MoveTo(20, 20);
    Canvas().LineTo(300, 200);
    Settle();
    Settle();
    const QImage& buffer = *static_cast<const QImage*>(Window().backingStore()->paintDevice());
    ASSERT_EQ(buffer.depth(), 32);
    EXPECT_EQ(SeeThroughPixels(buffer), 0) << "in the window's buffer";

    QImage rendered(Widget(Window().Image1)->size() * Ratio(), QImage::Format_ARGB32_Premultiplied);
    rendered.setDevicePixelRatio(Ratio());
    rendered.fill(Qt::transparent);
    Widget(Window().Image1)->render(&rendered);
    EXPECT_EQ(SeeThroughPixels(rendered), 0) << "rendered by Qt";
    EXPECT_EQ(rendered.pixel(QPointF(160 * Ratio(), 110 * Ratio()).toPoint()), qRgb(0, 0, 0));

    QTest::keyClick(&Window(), Qt::Key_C, Qt::ControlModifier);
    const QImage copied = QGuiApplication::clipboard()->image();
    ASSERT_EQ(copied.size(), QSize(441, 392));
    EXPECT_EQ(SeeThroughPixels(copied), 0) << "on the clipboard";
}

}  // namespace
}  // namespace kreslenie::testing
