/*
 * Wraps a Win32 static control as a label that keeps its own background colour and brush. Applying
 * a description settles the colour and the sizing mode first and the caption last, since setting a
 * caption may resize the window to its text.
 */
#include "platform/win32/label.h"

#include "platform/win32/form.h"

namespace win32 {

TLabel::TLabel(TForm& form) { Create(form, L"STATIC", SS_LEFTNOWORDWRAP | SS_NOPREFIX); }

TLabel::~TLabel() {
    if (brush_) DeleteObject(brush_);
}

void TLabel::Apply(const program::TControlDescription& description) {
    color_ = description.Color ? ToColorRef(*description.Color) : Form().Color();
    brush_ = CreateSolidBrush(color_);
    autoSize_ = description.AutoSize;
    SetCaption(description.Caption ? description.Caption : "");
}

void TLabel::SetCaption(std::string_view caption) {
    SetWindowTextW(Handle(), Wide(caption).c_str());
    if (autoSize_) FitCaption();
}

void TLabel::FitCaption() {
    HDC dc = GetDC(Handle());
    // Text is measured in whatever font the context holds, so the label's own goes in first and
    // the old one returns before release.
    const HGDIOBJ old = SelectObject(dc, FontHandle());
    std::wstring caption(std::size_t(GetWindowTextLengthW(Handle())) + 1, L'\0');
    // The extra character was room for the terminating null; the returned count leaves it out.
    caption.resize(std::size_t(GetWindowTextW(Handle(), caption.data(), int(caption.size()))));
    SIZE size{};
    GetTextExtentPoint32W(dc, caption.c_str(), int(caption.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(Handle(), dc);
    SetWindowPos(Handle(), nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

HBRUSH TLabel::Colors(HDC dc) {
    SetTextColor(dc, ToColorRef(TextColor()));
    SetBkColor(dc, color_);
    return brush_;
}

}  // namespace win32
