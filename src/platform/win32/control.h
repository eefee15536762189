#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "drawing/color.h"
#include "program/layout.h"

namespace win32 {

class TForm;

// A control of the window as a child window of the form. The form hands it the notifications
// Windows sends the parent (commands, owner drawing, scrolls, colours); the messages sent to
// the control itself reach Message, through a subclass.
class TControl {
public:
    TControl() = default;
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;
    virtual ~TControl();

    HWND Handle() const { return handle_; }
    // The control a child window is, if it is one of ours.
    static TControl* Of(HWND window);

    virtual void Command(int) {}
    virtual void Draw(const DRAWITEMSTRUCT&) {}
    // Whether Draw paints every pixel of the control, so that nothing need be erased first.
    virtual bool DrawsEveryPixel() const { return false; }
    virtual void Scrolled() {}
    // The brush its background is painted with, the text colour set on `dc`; none: the system's.
    virtual HBRUSH Colors(HDC) { return nullptr; }
    // Whether Tab stops on it now (a radio button: only when checked).
    virtual bool IsTabStop() const { return true; }
    // The layout's settings beyond place, size and font.
    virtual void Apply(const program::TControlDescription&) {}
    // The font its text is drawn in, as made for the layout's `description` of it.
    void SetFont(HFONT font, const program::TFontDescription& description);
    const program::TFontDescription& Font() const { return fontDescription_; }
    HFONT FontHandle() const { return font_; }

protected:
    // Makes the child window of `className` with `style` on the form and subclasses it.
    void Create(TForm& form, const wchar_t* className, DWORD style, DWORD extendedStyle = 0);
    virtual LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam);
    TForm& Form() const { return *form_; }
    drawing::TColor TextColor() const { return fontDescription_.Color; }

private:
    static LRESULT CALLBACK Subclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data);

    HWND handle_ = nullptr;
    TForm* form_ = nullptr;
    HFONT font_ = nullptr;
    program::TFontDescription fontDescription_{};
};

// Registers a window class of the program's, or finds it registered already; false should
// Windows refuse it.
bool RegisterWindowClass(const wchar_t* name, WNDPROC procedure, HICON icon = nullptr);

// UTF-8 to the UTF-16 Windows takes.
std::wstring Wide(std::string_view text);

// A colour as GDI takes it: system colours resolved through GetSysColor.
COLORREF ToColorRef(drawing::TColor color);
// A COLORREF (0x00BBGGRR) as a pixel 0xRRGGBB, and back.
drawing::TPixel PixelOf(COLORREF color);
COLORREF ColorRefOf(drawing::TPixel pixel);
drawing::TColor SystemColor(int screenElement);

}  // namespace win32
