#pragma once

#include <optional>
#include <string_view>

#include "platform/win32/control.h"
#include "program/controls.h"

namespace win32 {

// The buttons are drawn by the program, so that their captions take the layout's font colour
// and the face its colour, as the system's own drawing would not.
class TButtonBase : public TControl {
public:
    void Apply(const program::TControlDescription& description) override;
    void Draw(const DRAWITEMSTRUCT& item) override;
    bool DrawsEveryPixel() const override { return true; }
    // How much of the room its caption is drawn in the caption needs in `font` (1: all of it),
    // measured on `dc`.
    double CaptionShare(HDC dc, HFONT font) const;

protected:
    // `alignment`: how the caption sits in its room (DrawText's DT_CENTER or DT_LEFT).
    TButtonBase(TForm& form, UINT alignment);
    // Where the caption goes on `face`, beside the mark or inside the edge.
    virtual RECT CaptionRoom(RECT face) const = 0;
    // Draws the button's own edge or mark (a radio's circle) on `face`.
    virtual void DrawMark(HDC dc, RECT face, bool pressed) = 0;
    std::optional<drawing::TColor> face_;

private:
    UINT alignment_;
};

// A push button. OnClick: a left click, Space, or Enter while focused (on its release).
// OnMouseDown: the press of any mouse button, each press of a double click included.
class TButton : public program::TButton, public TButtonBase {
public:
    explicit TButton(TForm& form);
    program::TNotifyEvent OnClick;
    program::TMouseEvent OnMouseDown;
    std::optional<program::TEventSlot> Event(std::string_view name) override;
    void Command(int code) override;

protected:
    RECT CaptionRoom(RECT face) const override;
    void DrawMark(HDC dc, RECT face, bool pressed) override;
    LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    bool enterHeld_ = false;
};

// A tool button that never takes the focus. Buttons with the same group index form a group in
// which exactly one is down; OnClick fires on a left click, also on the button already down.
class TSpeedButton : public program::TSpeedButton, public TButtonBase {
public:
    explicit TSpeedButton(TForm& form);
    program::TNotifyEvent OnClick;
    std::optional<program::TEventSlot> Event(std::string_view name) override;
    void Apply(const program::TControlDescription& description) override;
    void Command(int code) override;
    void SetDown(bool down);

protected:
    RECT CaptionRoom(RECT face) const override;
    void DrawMark(HDC dc, RECT face, bool pressed) override;
    LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    int groupIndex_ = 0;
    bool down_ = false;
};

// A radio button; all radio buttons of the window form one group. OnClick fires when a click
// or Space checks an unchecked button. The arrow keys move the focus through the window's
// controls in tab order and leave the check alone.
class TRadioButton : public program::TRadioButton, public TButtonBase {
public:
    explicit TRadioButton(TForm& form);
    program::TNotifyEvent OnClick;
    std::optional<program::TEventSlot> Event(std::string_view name) override;
    void Apply(const program::TControlDescription& description) override;
    void Command(int code) override;
    bool IsTabStop() const override { return checked_; }
    void SetChecked(bool checked);

protected:
    RECT CaptionRoom(RECT face) const override;
    void DrawMark(HDC dc, RECT face, bool pressed) override;
    LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    bool checked_ = false;
};

}  // namespace win32
