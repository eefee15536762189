/*
 * Wraps the Win32 track bar and turns its scrolling and mouse releases into the program's events.
 * The position lives in the control itself; the wrapper remembers only the last one it told, which
 * is how it knows a real change from a repeated notification.
 */
#include "platform/win32/track_bar.h"

#include <commctrl.h>
#include <windowsx.h>

#include "platform/win32/form.h"
#include "platform/win32/input.h"

namespace win32 {

TTrackBar::TTrackBar(TForm& form) { Create(form, TRACKBAR_CLASSW, TBS_HORZ | TBS_BOTTOM | TBS_AUTOTICKS); }

std::optional<program::TEventSlot> TTrackBar::Event(std::string_view name) {
    if (name == "OnChange") return program::TEventSlot{&OnChange};
    if (name == "OnMouseUp") return program::TEventSlot{&OnMouseUp};
    return std::nullopt;
}

int TTrackBar::Position() const { return int(SendMessageW(Handle(), TBM_GETPOS, 0, 0)); }

void TTrackBar::Apply(const program::TControlDescription& description) {
    // FALSE puts off the redraw, which setting the position below then brings.
    SendMessageW(Handle(), TBM_SETRANGE, FALSE, MAKELPARAM(description.Min, description.Max));
    SendMessageW(Handle(), TBM_SETTICFREQ, 1, 0);
    SendMessageW(Handle(), TBM_SETPAGESIZE, 0, 1);
    SendMessageW(Handle(), TBM_SETPOS, TRUE, description.Position);
    // Read back from the control, which keeps the position within its range, so the starting value
    // does not count as a change.
    shown_ = Position();
}

void TTrackBar::Scrolled() {
    // Several notifications can come for one position, such as the one that ends a drag; only a
    // new position goes on to the handler.
    if (Position() == shown_) return;
    shown_ = Position();
    program::Fire(OnChange, this);
}

HBRUSH TTrackBar::Colors(HDC dc) {
    SetBkColor(dc, Form().Color());
    SetDCBrushColor(dc, Form().Color());
    // A stock brush belongs to the system and must not be deleted; it paints in the colour just
    // set on this context.
    return HBRUSH(GetStockObject(DC_BRUSH));
}

LRESULT TTrackBar::Message(UINT message, WPARAM wParam, LPARAM lParam) {
    program::TMouseButton button{};
    if (IsRelease(message) && ButtonOf(message, wParam, button)) {
        // The control handles the release first, so a handler that asks for the position finds the
        // drag finished.
        const LRESULT result = Default(message, wParam, lParam);
        program::Fire(OnMouseUp, this, button, ShiftState(wParam), GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return result;
    }
    // The right and middle buttons do not move the thumb.
    if (message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN) return 0;
    return Default(message, wParam, lParam);
}

}  // namespace win32
