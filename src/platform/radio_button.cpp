/*
 * Narrows Qt's clicked signal to clicks that check the button, and turns arrow keys into focus
 * moves made by the form.
 */
#include "platform/radio_button.h"

#include <QKeyEvent>

#include "platform/form.h"

namespace platform {

TRadioButton::TRadioButton(QWidget* parent) : QRadioButton(parent) {
    setAutoExclusive(true);
    connect(this, &QAbstractButton::clicked, this, [this] {
        // Clicking a button that is already checked still emits clicked, but ends here; the
        // exchange also clears the flag for the next click.
        if (!std::exchange(becameChecked_, false)) return;
        Fire(OnClick, this);
    });
}

std::optional<TEventSlot> TRadioButton::Event(std::string_view name) {
    if (name == "OnClick") return TEventSlot{&OnClick};
    return std::nullopt;
}

// Runs for the user's clicks only (the program's setChecked does not come here), just before
// clicked is emitted.
void TRadioButton::nextCheckState() {
    // The state is read before the base class changes it: unchecked to checked sets the flag,
    // checked to checked clears it.
    const bool wasChecked = isChecked();
    QRadioButton::nextCheckState();
    becameChecked_ = !wasChecked && isChecked();
}

void TRadioButton::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const bool forward = key == Qt::Key_Down || key == Qt::Key_Right;
    const bool backward = key == Qt::Key_Up || key == Qt::Key_Left;
    auto* form = dynamic_cast<TForm*>(window());
    // Other keys, Space among them, keep Qt's handling, as do arrows in a window that is not a
    // TForm.
    if ((!forward && !backward) || !form) return QRadioButton::keyPressEvent(event);
    form->FocusNeighbour(this, forward ? TFocusDirection::Forward : TFocusDirection::Backward);
    event->accept();
}

}  // namespace platform
