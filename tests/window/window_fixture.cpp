/*
 * Builds a fresh window for each test, feeds mouse events to its drawing area and reads back what
 * was painted. The program keeps its state in globals, so SetUp resets them before the window
 * exists. Input goes through Qt's event system, and pixels are read from the window's backing
 * store once Settle has let pending repaints run. ShowsTheSurface then compares those pixels with
 * the bitmap the canvas holds.
 */
#include "window_fixture.h"

#include <QAbstractEventDispatcher>
#include <QBackingStore>
#include <QMouseEvent>

namespace kreslenie::testing {

void WindowTest::SetUp() {
    KRESLIM = false;
    REZIM = REPERO;
    X0 = Y0 = 0;
    BMP.reset();
    window_ = std::make_unique<TKreslenie>();
    Kreslenie = window_.get();
    window_->Create();
    window_->show();
    Settle();
}

void WindowTest::TearDown() {
    // Kreslenie still points at the window while it is being destroyed, and is cleared only
    // afterwards.
    window_.reset();
    Kreslenie = nullptr;
}

// Until a round of the event loop finds nothing to do: the posted call that asks for a repaint,
// the repaint, and whatever a resize brings.
void WindowTest::Settle() {
    // processEvents returns false once a round handled nothing; the cap of 20 keeps a window that
    // reposts events endlessly from hanging the test.
    for (int round = 0; round < 20 && QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents); ++round) {
    }
}

// QTest's own mouseMove sends no buttons, so moves during a drag are sent by hand.
void WindowTest::MoveOnImage(QPoint to, Qt::MouseButtons held) {
    QMouseEvent move(QEvent::MouseMove, QPointF(to), Widget(Window().Image1)->mapToGlobal(QPointF(to)), Qt::NoButton, held,
                     Qt::NoModifier);
    QApplication::sendEvent(Widget(Window().Image1), &move);
}

void WindowTest::Drag(Qt::MouseButton button, QPoint from, std::initializer_list<QPoint> path) {
    QTest::mousePress(Widget(Window().Image1), button, Qt::NoModifier, from);
    QPoint last = from;
    for (const QPoint& point : path) {
        MoveOnImage(point, button);
        last = point;
    }
    // With an empty path, the release falls on the press point.
    QTest::mouseRelease(Widget(Window().Image1), button, Qt::NoModifier, last);
    Settle();
}

QImage WindowTest::ShownArea() { return Shown(*Widget(Window().Image1)); }

QImage WindowTest::Shown(const QWidget& control) {
    Settle();
    const QImage& buffer = *static_cast<const QImage*>(Window().backingStore()->paintDevice());
    const qreal ratio = buffer.devicePixelRatio();
    // Logical to device pixels: a control at (10, 20) with ratio 1.5 starts at (15, 30) in the
    // buffer.
    const QPointF at = QPointF(control.mapTo(&Window(), QPoint(0, 0))) * ratio;
    const QRect visible = QRectF(at, QSizeF(control.size()) * ratio).toRect() & QRect(QPoint(0, 0), buffer.size());
    // (QImage::copy of a null rectangle would copy the whole buffer.)
    if (visible.isEmpty()) return {};
    return buffer.copy(visible).convertToFormat(QImage::Format_RGB32);
}

::testing::AssertionResult WindowTest::ShowsTheSurface() {
    const QImage shown = ShownArea();
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if ((shown.pixel(x, y) & 0xFFFFFF) != SurfacePixel(x, y))
                return ::testing::AssertionFailure() << "the screen shows " << std::hex << shown.pixel(x, y) << " at " << std::dec << x
                                                     << "," << y << ", the surface holds " << std::hex << SurfacePixel(x, y);
    // A null image has height 0, so the loops above compare nothing; without this check it would
    // pass even with the area inside the window.
    const bool inWindow = Window().rect().intersects(Widget(Window().Image1)->geometry());
    if (shown.isNull() && inWindow) return ::testing::AssertionFailure() << "nothing of the area is shown";
    return ::testing::AssertionSuccess();
}

int PaintedPixels(const drawing::TBitmap& surface) {
    int painted = 0;
    for (int y = 0; y < surface.Height(); ++y)
        for (const drawing::TPixel pixel : surface.Row(y)) painted += pixel != drawing::PlainColorToPixel(drawing::clWhite);
    return painted;
}

}  // namespace kreslenie::testing
