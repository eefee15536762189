#pragma once

#include "platform/win32/control.h"
#include "program/controls.h"

namespace win32 {

// A horizontal track bar with a tick below the channel for every value. OnChange: every change
// of the position (dragging the thumb, the channel, the keys, the wheel); OnMouseUp: every
// release of a mouse button that reaches it. Only the left button moves the thumb.
class TTrackBar : public program::TTrackBar, public TControl {
public:
    explicit TTrackBar(TForm& form);
    program::TNotifyEvent OnChange;
    program::TMouseEvent OnMouseUp;
    std::optional<program::TEventSlot> Event(std::string_view name) override;
    int Position() const override;
    void Apply(const program::TControlDescription& description) override;
    void Scrolled() override;
    HBRUSH Colors(HDC dc) override;

protected:
    LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    int shown_ = 0;  // the position OnChange last told
};

}  // namespace win32
