#include "platform/win32/buttons.h"

#include <windowsx.h>

#include <utility>

#include "platform/win32/form.h"
#include "platform/win32/input.h"

namespace win32 {

namespace {

// How tall the bar along the top of the tool that is down is, as on the other platform.
constexpr int kDownBar = 3;
// How far inside its face a tool's caption keeps.
constexpr int kToolCaptionInset = 3;

std::wstring CaptionOf(HWND window) {
    std::wstring caption(std::size_t(GetWindowTextLengthW(window)) + 1, L'\0');
    caption.resize(std::size_t(GetWindowTextW(window, caption.data(), int(caption.size()))));
    return caption;
}

// A double click is two presses: the second one a button would otherwise take as a double click.
UINT AsPress(UINT message) {
    switch (message) {
        case WM_LBUTTONDBLCLK: return WM_LBUTTONDOWN;
        case WM_RBUTTONDBLCLK: return WM_RBUTTONDOWN;
        case WM_MBUTTONDBLCLK: return WM_MBUTTONDOWN;
        case WM_XBUTTONDBLCLK: return WM_XBUTTONDOWN;
    }
    return message;
}

// Lets go every other button of `self`'s kind that holds `state` and that `sameGroup` takes, and
// repaints it: in a group, one button at a time is down or checked.
template <class Button, class SameGroup>
void LetOthersGo(const TForm& form, const Button& self, bool Button::*state, SameGroup sameGroup) {
    for (const auto& control : form.Controls())
        if (auto* other = dynamic_cast<Button*>(control.get()); other && other != &self && other->*state && sameGroup(*other)) {
            other->*state = false;
            InvalidateRect(other->Handle(), nullptr, TRUE);
        }
}

}  // namespace

TButtonBase::TButtonBase(TForm& form, UINT alignment) : alignment_(alignment) { Create(form, L"BUTTON", BS_OWNERDRAW); }

void TButtonBase::Apply(const program::TControlDescription& description) {
    SetWindowTextW(Handle(), Wide(description.Caption ? description.Caption : "").c_str());
    if (description.Color) face_ = description.Color;
}

void TButtonBase::Draw(const DRAWITEMSTRUCT& item) {
    HDC dc = item.hDC;
    RECT face = item.rcItem;
    HBRUSH brush = CreateSolidBrush(face_ ? ToColorRef(*face_) : GetSysColor(COLOR_BTNFACE));
    FillRect(dc, &face, brush);
    DeleteObject(brush);
    DrawMark(dc, face, item.itemState & ODS_SELECTED);
    RECT text = CaptionRoom(face);
    const HGDIOBJ old = SelectObject(dc, FontHandle());
    SetTextColor(dc, ToColorRef(TextColor()));
    SetBkMode(dc, TRANSPARENT);
    const std::wstring caption = CaptionOf(Handle());
    DrawTextW(dc, caption.c_str(), int(caption.size()), &text, alignment_ | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, old);
    if (item.itemState & ODS_FOCUS) {
        RECT ring = item.rcItem;
        InflateRect(&ring, -Form().Scaled(3), -Form().Scaled(3));
        DrawFocusRect(dc, &ring);
    }
}

double TButtonBase::CaptionShare(HDC dc, HFONT font) const {
    RECT face;
    GetClientRect(Handle(), &face);
    const RECT room = CaptionRoom(face);
    const HGDIOBJ old = SelectObject(dc, font);
    const std::wstring caption = CaptionOf(Handle());
    SIZE size{};
    GetTextExtentPoint32W(dc, caption.c_str(), int(caption.size()), &size);
    SelectObject(dc, old);
    return room.right > room.left ? double(size.cx) / (room.right - room.left) : 1;
}

// A push button's caption goes inside its edge, a tool's a little farther in.
static RECT InsideEdge(RECT face, int edge) {
    InflateRect(&face, -edge, -edge);
    return face;
}

TButton::TButton(TForm& form) : TButtonBase(form, DT_CENTER) {}

RECT TButton::CaptionRoom(RECT face) const { return InsideEdge(face, 2); }

std::optional<program::TEventSlot> TButton::Event(std::string_view name) {
    if (name == "OnClick") return program::TEventSlot{&OnClick};
    if (name == "OnMouseDown") return program::TEventSlot{&OnMouseDown};
    return std::nullopt;
}

void TButton::Command(int code) {
    if (code == BN_CLICKED) program::Fire(OnClick, this);
}

void TButton::DrawMark(HDC dc, RECT face, bool pressed) { DrawEdge(dc, &face, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT); }

// Outside a dialog a push button ignores Enter; here it clicks, like Space, on release.
LRESULT TButton::Message(UINT message, WPARAM wParam, LPARAM lParam) {
    program::TMouseButton button{};
    if (IsPress(message) && ButtonOf(message, wParam, button)) {
        program::Fire(OnMouseDown, this, button, ShiftState(wParam), GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return Default(AsPress(message), wParam, lParam);
    }
    if (message == WM_KEYDOWN && wParam == VK_RETURN) {
        if (!(lParam & (1 << 30))) {
            enterHeld_ = true;
            Default(BM_SETSTATE, TRUE, 0);
        }
        return 0;
    }
    if (message == WM_KEYUP && wParam == VK_RETURN) {
        if (!std::exchange(enterHeld_, false)) return 0;
        Default(BM_SETSTATE, FALSE, 0);
        program::Fire(OnClick, this);
        return 0;
    }
    if (message == WM_KILLFOCUS && enterHeld_) {
        enterHeld_ = false;
        Default(BM_SETSTATE, FALSE, 0);
    }
    return Default(message, wParam, lParam);
}

TSpeedButton::TSpeedButton(TForm& form) : TButtonBase(form, DT_CENTER) {}

RECT TSpeedButton::CaptionRoom(RECT face) const { return InsideEdge(face, Form().Scaled(kToolCaptionInset)); }

std::optional<program::TEventSlot> TSpeedButton::Event(std::string_view name) {
    if (name == "OnClick") return program::TEventSlot{&OnClick};
    return std::nullopt;
}

void TSpeedButton::Apply(const program::TControlDescription& description) {
    TButtonBase::Apply(description);
    groupIndex_ = description.GroupIndex;
    SetDown(description.Down);
}

void TSpeedButton::SetDown(bool down) {
    down_ = down;
    if (down && groupIndex_ != 0)
        LetOthersGo(Form(), *this, &TSpeedButton::down_, [this](const TSpeedButton& other) { return other.groupIndex_ == groupIndex_; });
    InvalidateRect(Handle(), nullptr, TRUE);
}

void TSpeedButton::Command(int code) {
    if (code != BN_CLICKED) return;
    SetDown(true);
    program::Fire(OnClick, this);
}

void TSpeedButton::DrawMark(HDC dc, RECT face, bool pressed) {
    DrawEdge(dc, &face, pressed || down_ ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    if (!down_) return;
    // A bar in the caption's colour inside the top edge, above the caption's ascenders, tells
    // the tool that is down at a glance and is not taken for the focus ring, which goes all round.
    const int edge = 2;
    const RECT bar{face.left + edge, face.top + edge, face.right - edge, face.top + edge + Form().Scaled(kDownBar)};
    HBRUSH brush = CreateSolidBrush(ToColorRef(TextColor()));
    FillRect(dc, &bar, brush);
    DeleteObject(brush);
}

// Only the left button clicks a tool, and a click leaves the focus where it was.
LRESULT TSpeedButton::Message(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SETFOCUS) {
        if (wParam) SetFocus(HWND(wParam));
        return 0;
    }
    if (message == WM_KEYDOWN || message == WM_KEYUP) return 0;
    return Default(AsPress(message), wParam, lParam);
}

TRadioButton::TRadioButton(TForm& form) : TButtonBase(form, DT_LEFT) {}

// A radio button's caption goes beside its mark.
RECT TRadioButton::CaptionRoom(RECT face) const {
    face.left += Form().Scaled(13) + Form().Scaled(4);
    return face;
}

std::optional<program::TEventSlot> TRadioButton::Event(std::string_view name) {
    if (name == "OnClick") return program::TEventSlot{&OnClick};
    return std::nullopt;
}

void TRadioButton::Apply(const program::TControlDescription& description) {
    TButtonBase::Apply(description);
    face_ = drawing::TColor(Form().Color());
    if (description.Checked) SetChecked(true);
}

void TRadioButton::SetChecked(bool checked) {
    checked_ = checked;
    if (checked) LetOthersGo(Form(), *this, &TRadioButton::checked_, [](const TRadioButton&) { return true; });
    InvalidateRect(Handle(), nullptr, TRUE);
}

void TRadioButton::Command(int code) {
    if (code != BN_CLICKED || checked_) return;
    SetChecked(true);
    program::Fire(OnClick, this);
}

void TRadioButton::DrawMark(HDC dc, RECT face, bool pressed) {
    const int size = Form().Scaled(13);
    RECT mark{face.left, face.top + (face.bottom - face.top - size) / 2, face.left + size, 0};
    mark.bottom = mark.top + size;
    DrawFrameControl(dc, &mark, DFC_BUTTON, DFCS_BUTTONRADIO | (checked_ ? DFCS_CHECKED : 0) | (pressed ? DFCS_PUSHED : 0));
}

LRESULT TRadioButton::Message(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_KEYDOWN) {
        const bool forward = wParam == VK_DOWN || wParam == VK_RIGHT;
        const bool backward = wParam == VK_UP || wParam == VK_LEFT;
        if (forward || backward) {
            Form().FocusNeighbour(this, forward ? program::TFocusDirection::Forward : program::TFocusDirection::Backward, false);
            return 0;
        }
    }
    return Default(AsPress(message), wParam, lParam);
}

}  // namespace win32
