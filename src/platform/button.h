#pragma once

#include <QPushButton>

#include "platform/events.h"
#include "program/controls.h"

namespace platform {

// A push button. OnClick: a left click, Space, or Enter while focused (on its release).
// OnMouseDown: the press of any mouse button, each press of a double click included.
class TButton : public QPushButton, public program::TButton {
public:
    explicit TButton(QWidget* parent);

    TNotifyEvent OnClick;
    TMouseEvent OnMouseDown;
    std::optional<TEventSlot> Event(std::string_view name) override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    bool enterHeld_ = false;
};

// The rules' TButton as the Qt control it is: on Qt every one is.
inline TButton* Widget(program::TButton* control) { return static_cast<TButton*>(control); }

}  // namespace platform
