#include "platform/image.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/qt_input.h"
#include "platform/system_colors.h"

namespace platform {

TImage::TImage(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    // Moves with no button held are reported too; they paint only during a drag.
    setMouseTracking(true);
}

std::optional<TEventSlot> TImage::Event(std::string_view name) {
    if (name == "OnMouseDown") return TEventSlot{&OnMouseDown};
    if (name == "OnMouseMove") return TEventSlot{&OnMouseMove};
    if (name == "OnMouseUp") return TEventSlot{&OnMouseUp};
    return std::nullopt;
}

drawing::TCanvas& TImage::Canvas() {
    if (!canvas_) {
        picture_.SetSize(width(), height());
        canvas_.emplace(picture_);
        canvas_->SetSystemColorResolver(SystemColor);
        // Qt merges the rectangles and repaints once the running handler has returned.
        canvas_->SetOnChange([this](const drawing::TRect& changed) {
            ShowChanged(changed);
            if (OnPictureChanged) OnPictureChanged(changed);
        });
    }
    return *canvas_;
}

void TImage::ShowChanged(const drawing::TRect& changed) {
    update(QRect(changed.Left, changed.Top, int(changed.Width()), int(changed.Height())));
}

// The pixels are 0x00RRGGBB, which Format_RGB32 reads in place.
QImage TImage::PictureView() const {
    return QImage(reinterpret_cast<const uchar*>(picture_.Bits()), picture_.Width(), picture_.Height(),
                  qsizetype(picture_.Width()) * 4, QImage::Format_RGB32);
}

void TImage::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // On a scaled screen each surface pixel becomes a block of screen pixels, never a blend.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const QRect area = event->rect();
    const QImage image = PictureView();
    const QRect shown = area & image.rect();
    if (!shown.isEmpty()) painter.drawImage(shown.topLeft(), image, shown);
    // Only what the picture does not cover gets the background.
    if (shown != area)
        for (const QRect& uncovered : QRegion(area).subtracted(shown)) painter.fillRect(uncovered, palette().window());
}

void TImage::mousePressEvent(QMouseEvent* event) {
    // A press of any button holds the pointer (Qt's implicit grab) until every button is
    // up, so the release always comes back here, wherever it happens.
    ReleaseLostButtons(*event);
    pressed_ |= event->button();
    const auto arguments = ToMouseArguments(*event);
    Fire(OnMouseDown, this, arguments.Button, arguments.Shift, arguments.X, arguments.Y);
}

void TImage::mouseMoveEvent(QMouseEvent* event) {
    ReleaseLostButtons(*event);
    const auto arguments = ToMouseArguments(*event);
    Fire(OnMouseMove, this, arguments.Shift, arguments.X, arguments.Y);
}

void TImage::mouseReleaseEvent(QMouseEvent* event) {
    pressed_ &= ~event->button();
    const auto arguments = ToMouseArguments(*event);
    Fire(OnMouseUp, this, arguments.Button, arguments.Shift, arguments.X, arguments.Y);
}

// If the window system swallowed a release (a grab taken by another window, say), the first
// event that shows the button up delivers it, so that no drag outlives its button.
void TImage::ReleaseLostButtons(const QMouseEvent& event) {
    const Qt::MouseButtons lost = pressed_ & ~event.buttons() & ~event.button();
    if (!lost) return;
    pressed_ &= ~lost;
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton, Qt::BackButton, Qt::ForwardButton}) {
        if (!(lost & button)) continue;
        Fire(OnMouseUp, this, ToMouseButton(button), ToShiftState(event.modifiers(), event.buttons()),
             ToCoordinate(event.position().x()), ToCoordinate(event.position().y()));
    }
}

}  // namespace platform
