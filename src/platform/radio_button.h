#pragma once

#include <QRadioButton>

#include "platform/events.h"

namespace platform {

// A radio button; all radio buttons on one parent form one group. OnClick fires when a click
// or Space checks an unchecked button. The arrow keys move the focus through the window's
// controls in tab order and leave the check alone.
class TRadioButton : public QRadioButton, public TEventSource {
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

}  // namespace platform
