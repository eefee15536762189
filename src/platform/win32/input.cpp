/*
 * Translates the parts of a Win32 mouse message into the program's own shift state and button
 * values. The functions keep no state, so a window procedure can ask them in any order, as the
 * track bar does when it tests for a release before asking which button it was.
 */
#include "platform/win32/input.h"

namespace win32 {

program::TShiftState ShiftState(WPARAM keys) {
    program::TShiftState shift = 0;
    if (keys & MK_SHIFT) shift |= program::ssShift;
    if (keys & MK_CONTROL) shift |= program::ssCtrl;
    // A mouse message's wParam has no bit for Alt, so its state is asked of the keyboard; a
    // negative result means the key is down.
    if (GetKeyState(VK_MENU) < 0) shift |= program::ssAlt;
    if (keys & MK_LBUTTON) shift |= program::ssLeft;
    if (keys & MK_RBUTTON) shift |= program::ssRight;
    if (keys & MK_MBUTTON) shift |= program::ssMiddle;
    if (keys & MK_XBUTTON1) shift |= program::ssExtra1;
    if (keys & MK_XBUTTON2) shift |= program::ssExtra2;
    return shift;
}

bool ButtonOf(UINT message, WPARAM wParam, program::TMouseButton& button) {
    switch (message) {
        case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK: case WM_LBUTTONUP: button = program::mbLeft; return true;
        case WM_RBUTTONDOWN: case WM_RBUTTONDBLCLK: case WM_RBUTTONUP: button = program::mbRight; return true;
        case WM_MBUTTONDOWN: case WM_MBUTTONDBLCLK: case WM_MBUTTONUP: button = program::mbMiddle; return true;
        case WM_XBUTTONDOWN: case WM_XBUTTONDBLCLK: case WM_XBUTTONUP:
            // All X buttons share one set of messages, and the high word of wParam tells which one
            // it was.
            button = HIWORD(wParam) == XBUTTON2 ? program::mbExtra2 : program::mbExtra1;
            return true;
    }
    // `button` is left as the caller had it.
    return false;
}

bool IsPress(UINT message) {
    switch (message) {
        case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK: case WM_RBUTTONDOWN: case WM_RBUTTONDBLCLK: case WM_MBUTTONDOWN:
        case WM_MBUTTONDBLCLK: case WM_XBUTTONDOWN: case WM_XBUTTONDBLCLK:
            return true;
    }
    return false;
}

bool IsRelease(UINT message) {
    return message == WM_LBUTTONUP || message == WM_RBUTTONUP || message == WM_MBUTTONUP || message == WM_XBUTTONUP;
}

}  // namespace win32
