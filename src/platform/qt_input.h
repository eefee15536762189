#pragma once

#include <QMouseEvent>

#include "platform/events.h"

namespace platform {

TMouseButton ToMouseButton(Qt::MouseButton button);
TShiftState ToShiftState(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);

// The pointer position in the control's pixels, clamped to 32 bits: a captured drag can
// report positions far outside the control.
int ToCoordinate(qreal position);

struct TMouseArguments {
    TMouseButton Button;
    TShiftState Shift;
    int X, Y;
};
TMouseArguments ToMouseArguments(const QMouseEvent& event);

}  // namespace platform
