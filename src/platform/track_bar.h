#pragma once

#include <QSlider>

#include "platform/events.h"

namespace platform {

// A horizontal track bar with a tick below the channel for every value. OnChange: every change
// of the position (dragging the thumb, the channel, the keys, the wheel); OnMouseUp: every
// release of a mouse button that reaches it. Only the left button moves the thumb.
class TTrackBar : public QSlider, public TEventSource {
public:
    explicit TTrackBar(QWidget* parent);

    TNotifyEvent OnChange;
    TMouseEvent OnMouseUp;
    std::optional<TEventSlot> Event(std::string_view name) override;

    void SetRange(int minimum, int maximum) { setRange(minimum, maximum); }
    void SetPosition(int position) { setValue(position); }
    int Position() const { return value(); }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace platform
