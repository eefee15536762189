#pragma once

#include <windows.h>

#include "program/events.h"

namespace win32 {

// The buttons and keys held, from a mouse message's wParam.
program::TShiftState ShiftState(WPARAM keys);
// The button a mouse message is about; none for a move.
bool ButtonOf(UINT message, WPARAM wParam, program::TMouseButton& button);
bool IsPress(UINT message);
bool IsRelease(UINT message);

}  // namespace win32
