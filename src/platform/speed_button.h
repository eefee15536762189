#pragma once

#include <QToolButton>

#include "platform/events.h"
#include "program/controls.h"

namespace platform {

// A tool button that never takes the focus. Buttons with the same group index on one parent
// form a group in which exactly one is down; OnClick fires on a left click, also on the button
// that is already down.
class TSpeedButton : public QToolButton, public program::TSpeedButton {
public:
    explicit TSpeedButton(QWidget* parent);

    TNotifyEvent OnClick;
    std::optional<TEventSlot> Event(std::string_view name) override;

    void SetGroupIndex(int groupIndex);
    void SetDown(bool down) { setChecked(down); }
    bool Down() const { return isChecked(); }

protected:
    // The style's face, and round the tool that is down a frame in the caption's colour, which
    // tells it from the others at a glance.
    void paintEvent(QPaintEvent* event) override;
};

// The rules' TSpeedButton as the Qt control it is: on Qt every one is.
inline TSpeedButton* Widget(program::TSpeedButton* control) { return static_cast<TSpeedButton*>(control); }

}  // namespace platform
