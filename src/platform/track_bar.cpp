/*
 * Passes a Qt slider's value changes and mouse releases on to handlers found by event name.
 */
#include "platform/track_bar.h"

#include <QMouseEvent>

#include "platform/qt_input.h"

namespace platform {

TTrackBar::TTrackBar(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
    setTickPosition(QSlider::TicksBelow);
    setTickInterval(1);
    setSingleStep(1);
    setPageStep(2);
    setFocusPolicy(Qt::StrongFocus);
    // Qt emits this only when the value differs, so SetPosition fires OnChange for a new position
    // but not for the current one.
    connect(this, &QSlider::valueChanged, this, [this] { Fire(OnChange, this); });
}

std::optional<TEventSlot> TTrackBar::Event(std::string_view name) {
    if (name == "OnChange") return TEventSlot{&OnChange};
    if (name == "OnMouseUp") return TEventSlot{&OnMouseUp};
    return std::nullopt;
}

// Qt jumps the thumb to a middle click; here the other buttons only give the release.
void TTrackBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) return QSlider::mousePressEvent(event);
    // Accepted, the press stops here instead of going on to the parent, and its release comes here
    // too.
    event->accept();
}

void TTrackBar::mouseReleaseEvent(QMouseEvent* event) {
    // The slider ends its drag before the handler runs.
    if (event->button() == Qt::LeftButton) QSlider::mouseReleaseEvent(event);
    const auto arguments = ToMouseArguments(*event);
    Fire(OnMouseUp, this, arguments.Button, arguments.Shift, arguments.X, arguments.Y);
}

}  // namespace platform
