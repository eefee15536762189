#pragma once

#include "drawing/picture.h"
#include "platform/win32/control.h"
#include "program/controls.h"
#include "program/pressed_buttons.h"

namespace win32 {

// Shows its picture at its top-left corner, one surface pixel per layout pixel, and reports the
// mouse. A press of any button holds the pointer until every button is up, so the release comes
// back here wherever it happens; a release the window never gets is given once for its button.
class TImage : public program::TImage, public TControl {
public:
    TImage(TForm& form, int width, int height);
    program::TMouseEvent OnMouseDown;
    program::TMouseMoveEvent OnMouseMove;
    program::TMouseEvent OnMouseUp;
    std::optional<program::TEventSlot> Event(std::string_view name) override;
    drawing::TPicture& Picture() override { return picture_; }

protected:
    LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // Asks Windows to repaint what changed since the screen was last told.
    void ShowDamage();
    void Paint();
    // Sends the screen the device pixels of `device`, a rectangle of the area's.
    void Show(HDC dc, RECT device);
    void Mouse(UINT message, WPARAM wParam, LPARAM lParam);
    // Gives the releases Windows swallowed of the buttons `held` shows up, at (x, y).
    void ReleaseLostButtons(program::TShiftState held, int x, int y);
    int ToSurface(int device) const;
    int ToDevice(int pixel) const;

    drawing::TPicture picture_;
    program::TPressedButtons pressed_;
};

}  // namespace win32
