#pragma once

#include "program/events.h"

namespace platform {

// The program's own input types: handlers receive the control that raised the event.
using program::TObject;
using program::TMouseButton, program::mbLeft, program::mbRight, program::mbMiddle, program::mbExtra1, program::mbExtra2;
using program::TShiftState, program::ssShift, program::ssAlt, program::ssCtrl, program::ssLeft, program::ssRight,
    program::ssMiddle, program::ssExtra1, program::ssExtra2, program::ssMeta;
using program::TNotifyEvent, program::TMouseEvent, program::TMouseMoveEvent, program::TEventSlot;

using program::Fire;

}  // namespace platform
