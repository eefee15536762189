#include <QMouseEvent>
#include <QPainter>

#include "window_fixture.h"

namespace kreslenie::testing {
namespace {

// Run with QT_SCALE_FACTOR set (ctest runs these at 1, 1.25, 1.5 and 2): the surface is shown
// scaled as Qt scales the window, with nearest-neighbour sampling, and a pointer position maps
// back to the surface pixel under it.
class Scaling : public WindowTest {
protected:
    qreal Ratio() { return Window().Image1->devicePixelRatioF(); }

    void SendAt(QEvent::Type type, QPointF logical, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, logical, Window().Image1->mapToGlobal(logical), button, held, Qt::NoModifier);
        QApplication::sendEvent(Window().Image1, &event);
    }
};

TEST_F(Scaling, AOnePixelLineStaysOneSolidColourOnScreen) {
    Canvas().Pen = {0x0000FF, 1};
    for (const auto& [from, to] : {std::pair{QPoint(50, 100), QPoint(200, 100)}, {QPoint(60, 20), QPoint(60, 300)},
                                   {QPoint(10, 10), QPoint(300, 211)}}) {
        Canvas().MoveTo(from.x(), from.y());
        Canvas().LineTo(to.x(), to.y());
    }
    Settle();
    const QImage shown = Window().Image1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.width(), qRound(441 * Ratio()));
    // The same surface scaled by Qt straight onto an image of the screen's size: the window must
    // show exactly as many red screen pixels, no line lost or shown twice.
    QImage scaled(shown.size(), QImage::Format_RGB32);
    scaled.setDevicePixelRatio(Ratio());
    {
        QPainter painter(&scaled);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(0, 0, Window().Image1->PictureView());
    }
    const auto redPixels = [](const QImage& image) {
        int red = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) red += (image.pixel(x, y) & 0xFFFFFF) == 0xFF0000;
        return red;
    };
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb pixel = shown.pixel(x, y) & 0xFFFFFF;
            ASSERT_TRUE(pixel == 0xFFFFFF || pixel == 0xFF0000) << "a blended pixel at " << x << "," << y << ": " << std::hex << pixel;
        }
    EXPECT_EQ(redPixels(shown), redPixels(scaled));
    // The horizontal line's middle, seen through the screen: red, and white just above it.
    EXPECT_EQ(shown.pixel(int(120 * Ratio()), int((100 + 0.5) * Ratio())) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(shown.pixel(int(120 * Ratio()), int((99 + 0.5) * Ratio())) & 0xFFFFFF, 0xFFFFFFu);
}

// A press at any screen pixel paints the surface pixel drawn under that screen pixel.
TEST_F(Scaling, ThePixelUnderThePointerIsTheOnePainted) {
    QTest::mouseClick(Window().Ciara, Qt::LeftButton);
    Canvas().Pen.Width = 1;
    for (const QPoint device : {QPoint(101, 77), QPoint(250, 333), QPoint(17, 380)}) {
        const QPointF logical = QPointF(device) / Ratio();
        const QPoint surface(int(std::floor(logical.x())), int(std::floor(logical.y())));
        Window().zmazClick(Window().zmaz);
        SendAt(QEvent::MouseButtonPress, logical, Qt::LeftButton, Qt::LeftButton);
        SendAt(QEvent::MouseMove, logical + QPointF(30, 0), Qt::NoButton, Qt::LeftButton);
        SendAt(QEvent::MouseButtonRelease, logical + QPointF(30, 0), Qt::LeftButton, Qt::NoButton);
        Settle();
        EXPECT_EQ(SurfacePixel(surface.x(), surface.y()), 0u) << device.x() << "," << device.y();
        EXPECT_EQ(SurfacePixel(surface.x() - 1, surface.y()), 0xFFFFFFu);
        // And on the screen, that very screen pixel shows it.
        const QImage shown = Window().Image1->grab().toImage();
        EXPECT_EQ(shown.pixel(device) & 0xFFFFFF, 0u) << device.x() << "," << device.y();
    }
}

}  // namespace
}  // namespace kreslenie::testing
