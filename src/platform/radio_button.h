#pragma once

#include <QRadioButton>

#include "platform/events.h"
#include "program/controls.h"

namespace platform {

// A radio button; all radio buttons on one parent form one group. OnClick fires when a click
// or Space checks an unchecked button. The arrow keys move the focus through the window's
// controls in tab order and leave the check alone.
class TRadioButton : public QRadioButton, public program::TRadioButton {
public:
    explicit TRadioButton(QWidget* parent);

    TNotifyEvent OnClick;
    std::optional<TEventSlot> Event(std::string_view name) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void nextCheckState() override;

private:
    bool becameChecked_ = false;
};

// The rules' TRadioButton as the Qt control it is: on Qt every one is.
inline TRadioButton* Widget(program::TRadioButton* control) { return static_cast<TRadioButton*>(control); }

}  // namespace platform
