#include "platform/image.h"

#include <cmath>

#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>

#include "platform/bitmap_view.h"
#include "platform/qt_input.h"
#include "platform/scaled_area.h"
#include "platform/system_colors.h"

namespace platform {

TImage::TImage(QWidget* parent, QSize size) : QWidget(parent), picture_(size.width(), size.height()) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    // Moves with no button held are reported too; they paint only during a drag.
    setMouseTracking(true);
    picture_.Canvas().SetSystemColorResolver(SystemColor);
    // The screen is told once the event that changed the picture is done, so that what it
    // painted back meanwhile, as a preview does, counts as unchanged, and a burst of moves
    // already waiting is shown once.
    picture_.SetOnDamage([this] { QMetaObject::invokeMethod(this, &TImage::ShowDamage, Qt::QueuedConnection); });
}

std::optional<TEventSlot> TImage::Event(std::string_view name) {
    if (name == "OnMouseDown") return TEventSlot{&OnMouseDown};
    if (name == "OnMouseMove") return TEventSlot{&OnMouseMove};
    if (name == "OnMouseUp") return TEventSlot{&OnMouseUp};
    return std::nullopt;
}

// The rectangles come in the order a region keeps them, so it is built in one pass. Qt rounds
// a region to the nearest device pixels, which on a fractional scale may fall short of the
// device pixels that show a surface pixel: there each rectangle reaches a pixel further.
void TImage::ShowDamage() {
    const qreal ratio = devicePixelRatioF();
    const int margin = ratio == std::floor(ratio) ? 0 : 1;
    QList<QRect> rects;
    for (const drawing::TRect& rect : picture_.TakeScreenChanges())
        rects.append(QRect(rect.Left, rect.Top, int(rect.Width()), int(rect.Height())).adjusted(-margin, -margin, margin, margin));
    QRegion changed;
    if (margin == 0) changed.setRects(rects.constData(), int(rects.size()));
    else for (const QRect& rect : rects) changed += rect;
    update(changed);
}

namespace {

// The buffer Qt paints the area into, when it is an image whose pixels are laid out as the
// surface's opaque ones and the painter neither turns nor shears; else none.
QImage* PlainBuffer(const QPainter& painter) {
    const QPaintDevice* device = painter.paintEngine() ? painter.paintEngine()->paintDevice() : nullptr;
    if (device == nullptr || device->devType() != QInternal::Image || painter.deviceTransform().type() > QTransform::TxScale) return nullptr;
    auto* buffer = static_cast<QImage*>(const_cast<QPaintDevice*>(device));
    const QImage::Format format = buffer->format();
    const bool plain = format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 || format == QImage::Format_ARGB32_Premultiplied;
    return plain ? buffer : nullptr;
}

}  // namespace

void TImage::paintEvent(QPaintEvent* event) {
    // A repaint Qt asks for itself (an expose, a resize) shows the picture as it is now, so what
    // changed and is not yet taken is taken first: the screen then never holds a pixel the
    // damage does not know it was given.
    ShowDamage();
    QPainter painter(this);
    const drawing::TBitmap& surface = picture_.Bitmap();
    const QRect area(0, 0, surface.Width(), surface.Height());
    const QImage view = ViewOf(surface);
    const QPoint origin = mapTo(window(), QPoint());
    const TScaledArea scaled(painter.device()->devicePixelRatio(), origin);
    if (QImage* const buffer = PlainBuffer(painter)) {
        // The buffer is the window's, or, when the area is rendered on its own, the area's.
        const QPoint shift = (QPointF(origin) * painter.device()->devicePixelRatio() - painter.deviceTransform().map(QPointF())).toPoint();
        for (const QRect& rect : event->region() & area) scaled.CopyInto(*buffer, shift, view, rect);
        const QRegion clip = painter.paintEngine()->systemClip();
        if (!scaled.IsOneToOne())
            scaled.FillAround(*buffer, shift, clip.isEmpty() ? buffer->rect() : clip.boundingRect(), area.size(), palette().window().color().rgb());
    } else {
        for (const QRect& rect : event->region() & area) scaled.Draw(painter, view, rect);
    }
    // Only what the picture does not cover gets the background.
    for (const QRect& uncovered : event->region().subtracted(area)) painter.fillRect(uncovered, palette().window());
}

void TImage::mousePressEvent(QMouseEvent* event) {
    // A press of any button holds the pointer (Qt's implicit grab) until every button is up,
    // so the release always comes back here, wherever it happens.
    ReleaseLostButtons(*event);
    const auto arguments = ToMouseArguments(*event);
    pressed_.Pressed(arguments.Button);
    Fire(OnMouseDown, this, arguments.Button, arguments.Shift, arguments.X, arguments.Y);
}

void TImage::mouseMoveEvent(QMouseEvent* event) {
    ReleaseLostButtons(*event);
    const auto arguments = ToMouseArguments(*event);
    Fire(OnMouseMove, this, arguments.Shift, arguments.X, arguments.Y);
}

void TImage::mouseReleaseEvent(QMouseEvent* event) {
    const auto arguments = ToMouseArguments(*event);
    pressed_.Released(arguments.Button);
    Fire(OnMouseUp, this, arguments.Button, arguments.Shift, arguments.X, arguments.Y);
}

// A release the window system swallowed is given at the first event that shows its button up;
// a press shows its own button down.
void TImage::ReleaseLostButtons(const QMouseEvent& event) {
    const auto arguments = ToMouseArguments(event);
    const TShiftState pressing = event.button() == Qt::NoButton ? 0 : program::TPressedButtons::FlagOf(arguments.Button);
    const auto held = TShiftState(arguments.Shift | pressing);
    pressed_.ReleaseLost(held, [&](TMouseButton button) { Fire(OnMouseUp, this, button, arguments.Shift, arguments.X, arguments.Y); });
}

}  // namespace platform
