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
    connect(this, &QSlider::valueChanged, this, [this] { Fire(OnChange, this); });
}

std::optional<TEventSlot> TTrackBar::Event(std::string_view name) {
    if (name == "OnChange") return TEventSlot{&OnChange};
    if (name == "OnMouseUp") return TEventSlot{&OnMouseUp};
    return std::nullopt;
}

void TTrackBar::mouseReleaseEvent(QMouseEvent* event) {
    QSlider::mouseReleaseEvent(event);
    const auto arguments = ToMouseArguments(*event);
    Fire(OnMouseUp, this, arguments.Button, arguments.Shift, arguments.X, arguments.Y);
}

}  // namespace platform
