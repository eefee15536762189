#include "platform/win32/image.h"

#include <windowsx.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/win32/form.h"
#include "platform/win32/input.h"

namespace win32 {

namespace {

constexpr wchar_t kClassName[] = L"Kreslenie.Image";
// Posted once the event that changed the picture is done.
constexpr UINT kShowDamage = WM_APP + 1;

}  // namespace

TImage::TImage(TForm& form, int width, int height) : picture_(width, height) {
    if (!RegisterWindowClass(kClassName, DefWindowProcW)) throw program::TLayoutError("Windows could not register the drawing area's class");
    Create(form, kClassName, 0);
    picture_.Canvas().SetSystemColorResolver(SystemColor);
    // The screen is told once the event that changed the picture is done, so that what it painted
    // back meanwhile, as a preview does, counts as unchanged.
    picture_.SetOnDamage([this] { PostMessageW(Handle(), kShowDamage, 0, 0); });
}

std::optional<program::TEventSlot> TImage::Event(std::string_view name) {
    if (name == "OnMouseDown") return program::TEventSlot{&OnMouseDown};
    if (name == "OnMouseMove") return program::TEventSlot{&OnMouseMove};
    if (name == "OnMouseUp") return program::TEventSlot{&OnMouseUp};
    return std::nullopt;
}

// The device pixels that show a changed rectangle are those from the first that shows its first
// pixel to the first that shows the pixel after its last.
void TImage::ShowDamage() {
    for (const drawing::TRect& rect : picture_.TakeScreenChanges()) {
        const RECT device{ToDevice(rect.Left), ToDevice(rect.Top), ToDevice(rect.Right), ToDevice(rect.Bottom)};
        InvalidateRect(Handle(), &device, FALSE);
    }
}

// Only the rectangles Windows asks for are sent: at 100 % straight from the surface's rows, at
// any other scale as the device pixels that show them, each the surface pixel under its top-left
// corner, so that the picture stays exact at every scale and no device pixel is left unpainted.
void TImage::Paint() {
    ShowDamage();
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    GetUpdateRgn(Handle(), region, FALSE);
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(Handle(), &paint);
    std::vector<char> data(GetRegionData(region, 0, nullptr));
    if (!data.empty() && GetRegionData(region, DWORD(data.size()), reinterpret_cast<RGNDATA*>(data.data()))) {
        const auto* header = reinterpret_cast<const RGNDATA*>(data.data());
        const auto* rects = reinterpret_cast<const RECT*>(header->Buffer);
        for (DWORD i = 0; i < header->rdh.nCount; ++i) Show(dc, rects[i]);
    }
    EndPaint(Handle(), &paint);
    DeleteObject(region);
}

void TImage::Show(HDC dc, RECT device) {
    const drawing::TBitmap& surface = picture_.Bitmap();
    const bool oneToOne = Form().Dpi() == 96;
    device.right = std::min<LONG>(device.right, ToDevice(surface.Width()));
    device.bottom = std::min<LONG>(device.bottom, ToDevice(surface.Height()));
    const int width = device.right - device.left, height = device.bottom - device.top;
    if (width <= 0 || height <= 0 || device.left < 0 || device.top < 0) return;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    if (oneToOne) {
        info.bmiHeader.biWidth = surface.Width();
        info.bmiHeader.biHeight = -surface.Height();  // top-down, as the surface stores its rows
        // The source's y is counted from the bitmap's bottom, whichever way its rows run.
        SetDIBitsToDevice(dc, device.left, device.top, DWORD(width), DWORD(height), device.left, surface.Height() - device.bottom, 0,
                          UINT(surface.Height()), surface.Bits(), &info, DIB_RGB_COLORS);
        return;
    }
    std::vector<drawing::TPixel> shown(std::size_t(width) * std::size_t(height));
    for (int y = 0; y < height; ++y) {
        const auto row = surface.Row(std::min(ToSurface(device.top + y), surface.Height() - 1));
        for (int x = 0; x < width; ++x)
            shown[std::size_t(y) * std::size_t(width) + std::size_t(x)] = row[std::size_t(std::min(ToSurface(device.left + x), surface.Width() - 1))];
    }
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    SetDIBitsToDevice(dc, device.left, device.top, DWORD(width), DWORD(height), 0, 0, 0, UINT(height), shown.data(), &info, DIB_RGB_COLORS);
}

// The first device pixel that shows surface pixel `pixel`, of those of a changed rectangle.
int TImage::ToDevice(int pixel) const {
    const std::int64_t dpi = Form().Dpi();
    return int((std::int64_t(pixel) * dpi + 95) / 96);
}

// The surface pixel under a device pixel's top-left corner, wherever the pointer is.
int TImage::ToSurface(int device) const {
    const std::int64_t scaled = std::int64_t(device) * 96;
    const std::int64_t dpi = Form().Dpi();
    return int(scaled >= 0 ? scaled / dpi : -((-scaled + dpi - 1) / dpi));
}

void TImage::ReleaseLostButtons(program::TShiftState held, int x, int y) {
    pressed_.ReleaseLost(held, [&](program::TMouseButton button) { program::Fire(OnMouseUp, this, button, held, x, y); });
}

void TImage::Mouse(UINT message, WPARAM wParam, LPARAM lParam) {
    const int x = ToSurface(GET_X_LPARAM(lParam)), y = ToSurface(GET_Y_LPARAM(lParam));
    const program::TShiftState shift = ShiftState(wParam);
    program::TMouseButton button{};
    if (message == WM_MOUSEMOVE) {
        ReleaseLostButtons(shift, x, y);
        program::Fire(OnMouseMove, this, shift, x, y);
    } else if (IsPress(message) && ButtonOf(message, wParam, button)) {
        ReleaseLostButtons(program::TShiftState(shift | program::TPressedButtons::FlagOf(button)), x, y);
        if (!pressed_.Any()) SetCapture(Handle());
        pressed_.Pressed(button);
        program::Fire(OnMouseDown, this, button, shift, x, y);
    } else if (IsRelease(message) && ButtonOf(message, wParam, button)) {
        const bool wasPressed = pressed_.Released(button);
        if (!pressed_.Any() && GetCapture() == Handle()) ReleaseCapture();
        if (wasPressed) program::Fire(OnMouseUp, this, button, shift, x, y);
    }
}

LRESULT TImage::Message(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT:
            Paint();
            return 0;
        case WM_ERASEBKGND:
            return TRUE;
        case kShowDamage:
            ShowDamage();
            return 0;
        case WM_CAPTURECHANGED:
            // Another window took the pointer: the buttons' releases will not come here.
            if (HWND(lParam) != Handle()) {
                POINT at;
                GetCursorPos(&at);
                ScreenToClient(Handle(), &at);
                ReleaseLostButtons(0, ToSurface(at.x), ToSurface(at.y));
            }
            return 0;
        case WM_MOUSEMOVE:
            Mouse(message, wParam, lParam);
            return 0;
    }
    if (IsPress(message) || IsRelease(message)) {
        Mouse(message, wParam, lParam);
        return message == WM_XBUTTONDOWN || message == WM_XBUTTONUP ? TRUE : 0;
    }
    return Default(message, wParam, lParam);
}

}  // namespace win32
