/*
 * Turns Qt's mouse and key events into OnClick and OnMouseDown, which Event finds by name; left
 * clicks, Space and Enter all reach OnClick through Qt's clicked signal.
 */
#include "platform/button.h"

#include <QKeyEvent>

#include "platform/qt_input.h"

namespace platform {

static bool IsEnter(const QKeyEvent& event) { return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter; }

TButton::TButton(QWidget* parent) : QPushButton(parent) {
    setAutoDefault(false);
    connect(this, &QAbstractButton::clicked, this, [this] { Fire(OnClick, this); });
}

std::optional<TEventSlot> TButton::Event(std::string_view name) {
    if (name == "OnClick") return TEventSlot{&OnClick};
    if (name == "OnMouseDown") return TEventSlot{&OnMouseDown};
    return std::nullopt;
}

void TButton::mousePressEvent(QMouseEvent* event) {
    const auto arguments = ToMouseArguments(*event);
    // Fired ahead of the base class, so the handler runs before the button goes down, and also for
    // the buttons Qt's push button ignores.
    Fire(OnMouseDown, this, arguments.Button, arguments.Shift, arguments.X, arguments.Y);
    QPushButton::mousePressEvent(event);
}

// Outside a dialog Qt's push button ignores Enter; here it clicks, like Space, on release.
void TButton::keyPressEvent(QKeyEvent* event) {
    if (!IsEnter(*event)) return QPushButton::keyPressEvent(event);
    if (!event->isAutoRepeat()) {
        enterHeld_ = true;
        setDown(true);
    }
    event->accept();
}

void TButton::keyReleaseEvent(QKeyEvent* event) {
    if (!IsEnter(*event)) return QPushButton::keyReleaseEvent(event);
    event->accept();
    // A held key repeats its releases too, so only the last one clicks; a release whose press went
    // to another control finds enterHeld_ false and does nothing.
    if (event->isAutoRepeat() || !enterHeld_) return;
    enterHeld_ = false;
    setDown(false);
    click();
}

}  // namespace platform
