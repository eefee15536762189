#pragma once

#include "platform/win32/control.h"
#include "program/controls.h"

namespace win32 {

// An owner-drawn list of the standard, extended and system colours. OnClick fires for every
// change of the selection the user makes, with the mouse or the keyboard, and for a click on
// the row already selected; never for a selection the program sets.
class TColorListBox : public program::TColorListBox, public TControl {
public:
    explicit TColorListBox(TForm& form);
    program::TNotifyEvent OnClick;
    std::optional<program::TEventSlot> Event(std::string_view name) override;
    drawing::TColor Selected() const override;
    void Apply(const program::TControlDescription& description) override;
    void Command(int code) override;
    void Draw(const DRAWITEMSTRUCT& item) override;

protected:
    LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // As tall as the names' letters need, with room above and below.
    void SizeRows();
};

}  // namespace win32
