/*
 * Ties a child window to its C++ object by two links that Create sets once the window exists. A
 * window property lets Of find the object from a handle, which is how the form passes on the
 * notifications it receives. A subclass carries the object's pointer and sends the window's own
 * messages to the virtual Message. The functions at the end register window classes and convert
 * text and colours for Windows.
 */
#include "platform/win32/control.h"

#include <commctrl.h>

#include "platform/win32/form.h"

namespace win32 {

namespace {

constexpr UINT_PTR kSubclassId = 1;
// The property of a child window that names its control.
constexpr wchar_t kControlProperty[] = L"Kreslenie.Control";

}  // namespace

// The window is not destroyed here: only the two links are cut, so that messages it still gets do
// not reach a deleted object. If the window was never made, or went with its parent, there is
// nothing to cut.
TControl::~TControl() {
    if (!IsWindow(handle_)) return;
    RemoveWindowSubclass(handle_, Subclass, kSubclassId);
    RemovePropW(handle_, kControlProperty);
}

TControl* TControl::Of(HWND window) { return window ? static_cast<TControl*>(GetPropW(window, kControlProperty)) : nullptr; }

void TControl::Create(TForm& form, const wchar_t* className, DWORD style, DWORD extendedStyle) {
    form_ = &form;
    handle_ = CreateWindowExW(extendedStyle, className, L"", WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, form.Handle(), nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    if (!handle_) throw program::TLayoutError("Windows could not make a control");
    SetPropW(handle_, kControlProperty, this);
    SetWindowSubclass(handle_, Subclass, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
}

void TControl::SetFont(HFONT font, const program::TFontDescription& description) {
    font_ = font;
    fontDescription_ = description;
    // Before the window shows, and when it is placed anew, it is repainted whole anyway.
    SendMessageW(handle_, WM_SETFONT, WPARAM(font), FALSE);
}

LRESULT TControl::Message(UINT message, WPARAM wParam, LPARAM lParam) { return Default(message, wParam, lParam); }

LRESULT TControl::Default(UINT message, WPARAM wParam, LPARAM lParam) { return DefSubclassProc(handle_, message, wParam, lParam); }

LRESULT CALLBACK TControl::Subclass(HWND, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
    auto* control = reinterpret_cast<TControl*>(data);
    // A control that paints every pixel itself is not erased first: the erase would only flicker.
    if (message == WM_ERASEBKGND && control->DrawsEveryPixel()) return TRUE;
    return control->Message(message, wParam, lParam);
}

bool RegisterWindowClass(const wchar_t* name, WNDPROC procedure, HICON icon) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // the arrow
    windowClass.hIcon = icon;
    windowClass.lpszClassName = name;
    // A class registered before counts as success and keeps its first procedure and icon.
    return RegisterClassExW(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

std::wstring Wide(std::string_view text) {
    if (text.empty()) return {};
    // The first call only counts the UTF-16 units. As the length is passed, no terminator is
    // counted or written; a length of zero would make the call fail, hence the return above.
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring wide(std::size_t(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), wide.data(), length);
    return wide;
}

drawing::TColor SystemColor(int screenElement) { return drawing::TColor(GetSysColor(screenElement)); }

COLORREF ToColorRef(drawing::TColor color) { return ColorRefOf(drawing::ColorToPixel(color, SystemColor)); }

// COLORREF 0x00332211 has red 0x11, green 0x22 and blue 0x33, and so becomes 0x112233.
drawing::TPixel PixelOf(COLORREF color) { return drawing::TPixel(GetRValue(color)) << 16 | drawing::TPixel(GetGValue(color)) << 8 | GetBValue(color); }

COLORREF ColorRefOf(drawing::TPixel pixel) { return RGB(pixel >> 16 & 0xFF, pixel >> 8 & 0xFF, pixel & 0xFF); }

}  // namespace win32
