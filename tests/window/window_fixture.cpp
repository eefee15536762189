#include "window_fixture.h"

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
    window_.reset();
    Kreslenie = nullptr;
}

void WindowTest::Settle() { QCoreApplication::processEvents(); }

// QTest's own mouseMove sends no buttons, so moves during a drag are sent by hand.
void WindowTest::MoveOnImage(QPoint to, Qt::MouseButtons held) {
    QMouseEvent move(QEvent::MouseMove, QPointF(to), Window().Image1->mapToGlobal(QPointF(to)), Qt::NoButton, held,
                     Qt::NoModifier);
    QApplication::sendEvent(Window().Image1, &move);
}

void WindowTest::Drag(Qt::MouseButton button, QPoint from, std::initializer_list<QPoint> path) {
    QTest::mousePress(Window().Image1, button, Qt::NoModifier, from);
    QPoint last = from;
    for (const QPoint& point : path) {
        MoveOnImage(point, button);
        last = point;
    }
    QTest::mouseRelease(Window().Image1, button, Qt::NoModifier, last);
    Settle();
}

int PaintedPixels(const drawing::TBitmap& surface) {
    int painted = 0;
    for (int y = 0; y < surface.Height(); ++y)
        for (const drawing::TPixel pixel : surface.Row(y)) painted += pixel != 0xFFFFFF;
    return painted;
}

}  // namespace kreslenie::testing
