#pragma once

#include <exception>

#include "program/events.h"

namespace platform {

// The program's own input types: handlers receive the control that raised the event.
using program::TObject;
using program::TMouseButton, program::mbLeft, program::mbRight, program::mbMiddle, program::mbExtra1, program::mbExtra2;
using program::TShiftState, program::ssShift, program::ssAlt, program::ssCtrl, program::ssLeft, program::ssRight,
    program::ssMiddle, program::ssExtra1, program::ssExtra2, program::ssMeta;
using program::TNotifyEvent, program::TMouseEvent, program::TMouseMoveEvent, program::TEventSlot;

// Shows an exception that escaped a handler; defined by the application object.
void ReportHandlerException(const char* message);

// Calls a handler, if one is bound; an exception it lets escape is reported, never rethrown
// into Qt's event dispatch.
template <class Event, class... Args>
void Fire(const Event& event, Args&&... args) {
    if (!event) return;
    try {
        event(std::forward<Args>(args)...);
    } catch (const std::exception& error) {
        ReportHandlerException(error.what());
    } catch (...) {
        ReportHandlerException("Unknown exception");
    }
}

}  // namespace platform
