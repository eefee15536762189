#pragma once

#include <QSlider>

#include "platform/events.h"
#include "program/controls.h"

namespace platform {

// A horizontal track bar with a tick below the channel for every value. OnChange: every change
// of the position (dragging the thumb, the channel, the keys, the wheel); OnMouseUp: every
// release of a mouse button that reaches it. Only the left button moves the thumb.
class TTrackBar : public QSlider, public program::TTrackBar {
public:
    explicit TTrackBar(QWidget* parent);

    TNotifyEvent OnChange;
    TMouseEvent OnMouseUp;
    std::optional<TEventSlot> Event(std::string_view name) override;

    void SetRange(int minimum, int maximum) { setRange(minimum, maximum); }
    void SetPosition(int position) { setValue(position); }
    int Position() const override { return value(); }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// The rules' TTrackBar as the Qt control it is: on Qt every one is.
inline TTrackBar* Widget(program::TTrackBar* control) { return static_cast<TTrackBar*>(control); }

}  // namespace platform
