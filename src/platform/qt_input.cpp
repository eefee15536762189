/*
 * Translates Qt's mouse events into the program's button, shift state and whole-pixel coordinates.
 */
#include "platform/qt_input.h"

#include <cmath>
#include <limits>

namespace platform {

TMouseButton ToMouseButton(Qt::MouseButton button) {
    switch (button) {
        case Qt::RightButton: return mbRight;
        case Qt::MiddleButton: return mbMiddle;
        case Qt::BackButton: return mbExtra1;
        case Qt::ForwardButton: return mbExtra2;
        // Moves carry Qt::NoButton and so come out as mbLeft too; a caller that must tell them
        // apart has to look at the event's own button().
        default: return mbLeft;
    }
}

TShiftState ToShiftState(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
    TShiftState shift = 0;
    if (modifiers & Qt::ShiftModifier) shift |= ssShift;
    if (modifiers & Qt::AltModifier) shift |= ssAlt;
    if (modifiers & Qt::ControlModifier) shift |= ssCtrl;
    if (modifiers & Qt::MetaModifier) shift |= ssMeta;
    if (buttons & Qt::LeftButton) shift |= ssLeft;
    if (buttons & Qt::RightButton) shift |= ssRight;
    if (buttons & Qt::MiddleButton) shift |= ssMiddle;
    if (buttons & Qt::BackButton) shift |= ssExtra1;
    if (buttons & Qt::ForwardButton) shift |= ssExtra2;
    return shift;
}

int ToCoordinate(qreal position) {
    constexpr double low = std::numeric_limits<int>::min(), high = std::numeric_limits<int>::max();
    // NaN would pass through the clamp, and converting it to int is undefined.
    if (std::isnan(position)) return 0;
    // Rounding down keeps positions just outside negative: -0.5 gives -1, not 0. The clamp comes
    // before the conversion, so 1e12 gives 2147483647 instead of overflowing.
    return int(std::clamp(std::floor(double(position)), low, high));
}

TMouseArguments ToMouseArguments(const QMouseEvent& event) {
    return {ToMouseButton(event.button()), ToShiftState(event.modifiers(), event.buttons()),
            ToCoordinate(event.position().x()), ToCoordinate(event.position().y())};
}

}  // namespace platform
