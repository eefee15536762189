#include "platform/win32/color_list_box.h"

#include <windowsx.h>

#include "drawing/color_names.h"
#include "platform/win32/form.h"
#include "program/color_rows.h"

namespace win32 {

namespace {

// How far the names' ink keeps from a row's top and bottom.
constexpr int kInkMargin = 2;

void Fill(HDC dc, const RECT& rect, COLORREF color) {
    SetDCBrushColor(dc, color);
    FillRect(dc, &rect, HBRUSH(GetStockObject(DC_BRUSH)));
}

}  // namespace

TColorListBox::TColorListBox(TForm& form) {
    // The rows are drawn from the colour table: the list itself holds only how many there are.
    Create(form, L"LISTBOX", LBS_OWNERDRAWFIXED | LBS_NODATA | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL, WS_EX_CLIENTEDGE);
    SendMessageW(Handle(), LB_SETCOUNT, program::kColorRows.size(), 0);
}

std::optional<program::TEventSlot> TColorListBox::Event(std::string_view name) {
    if (name == "OnClick") return program::TEventSlot{&OnClick};
    return std::nullopt;
}

drawing::TColor TColorListBox::Selected() const {
    const auto row = SendMessageW(Handle(), LB_GETCURSEL, 0, 0);
    return row < 0 || std::size_t(row) >= program::kColorRows.size() ? drawing::clBlack : program::kColorRows[std::size_t(row)].Value;
}

void TColorListBox::Apply(const program::TControlDescription& description) {
    SizeRows();
    SendMessageW(Handle(), LB_SETCURSEL, WPARAM(description.ItemIndex), 0);
}

void TColorListBox::SizeRows() {
    HDC dc = GetDC(Handle());
    const HGDIOBJ old = SelectObject(dc, FontHandle());
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(Handle(), dc);
    SendMessageW(Handle(), LB_SETITEMHEIGHT, 0, metrics.tmHeight + 2 * Form().Scaled(kInkMargin));
}

void TColorListBox::Command(int code) {
    if (code == LBN_SELCHANGE) program::Fire(OnClick, this);
}

// Swatch 3 px in from the row's left and top, 14 px wide, 3 px short of its bottom, outlined; the
// name 20 px from the left, in the list's font; both in the screen's text colour where that is
// legible on the row, else in black or white.
void TColorListBox::Draw(const DRAWITEMSTRUCT& item) {
    if (item.itemID == UINT(-1) || item.itemID >= program::kColorRows.size()) return;
    HDC dc = item.hDC;
    const RECT row = item.rcItem;
    const bool selected = item.itemState & ODS_SELECTED;
    const COLORREF background = GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
    const COLORREF ink = ColorRefOf(program::LegibleInk(PixelOf(background), PixelOf(GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT))));
    Fill(dc, row, background);
    const TForm& form = Form();
    const RECT swatch{row.left + form.Scaled(3), row.top + form.Scaled(3), row.left + form.Scaled(17), row.bottom - form.Scaled(3)};
    Fill(dc, swatch, ToColorRef(program::kColorRows[item.itemID].Value));
    SetDCBrushColor(dc, ink);
    FrameRect(dc, &swatch, HBRUSH(GetStockObject(DC_BRUSH)));
    const HGDIOBJ old = SelectObject(dc, FontHandle());
    SetTextColor(dc, ink);
    SetBkMode(dc, TRANSPARENT);
    RECT text = row;
    text.left += form.Scaled(20);
    const std::wstring name = Wide(program::kColorRows[item.itemID].Name);
    DrawTextW(dc, name.c_str(), int(name.size()), &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, old);
    if (item.itemState & ODS_FOCUS) DrawFocusRect(dc, &row);
}

// A click on the row already selected is a click too; one below the last row is none.
LRESULT TColorListBox::Message(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_LBUTTONDOWN) return Default(message, wParam, lParam);
    const LRESULT hit = SendMessageW(Handle(), LB_ITEMFROMPOINT, 0, lParam);
    const bool onSelectedRow = HIWORD(hit) == 0 && LOWORD(hit) == SendMessageW(Handle(), LB_GETCURSEL, 0, 0);
    const LRESULT result = Default(message, wParam, lParam);
    if (onSelectedRow) program::Fire(OnClick, this);
    return result;
}

}  // namespace win32
