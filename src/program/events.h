#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string_view>
#include <variant>

namespace program {

class TObject;

enum TMouseButton { mbLeft, mbRight, mbMiddle, mbExtra1, mbExtra2 };

enum TShiftStateFlag : std::uint16_t {
    ssShift = 1 << 0,
    ssAlt = 1 << 1,
    ssCtrl = 1 << 2,
    ssLeft = 1 << 3,
    ssRight = 1 << 4,
    ssMiddle = 1 << 5,
    ssExtra1 = 1 << 6,
    ssExtra2 = 1 << 7,
    ssMeta = 1 << 8,
};
using TShiftState = std::uint16_t;

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;

// Where a layout can plug a handler in: one of a control's On… members.
using TEventSlot = std::variant<TNotifyEvent*, TMouseEvent*, TMouseMoveEvent*>;

// Every control the window's rules know, and the window itself: a handler's Sender, which
// shared handlers compare with their fields to tell controls apart.
class TObject {
public:
    virtual ~TObject() = default;
    // The event of this name, to bind a handler to; none when it has no such event.
    virtual std::optional<TEventSlot> Event(std::string_view) { return std::nullopt; }
};

// Shows an exception that escaped a handler; defined by each platform's application object.
void ReportHandlerException(const char* message);

// Calls a handler, if one is bound; an exception it lets escape is reported, never rethrown
// into the platform's event dispatch.
template <class Event, class... Args>
void Fire(const Event& handler, Args&&... args) {
    if (!handler) return;
    try {
        handler(std::forward<Args>(args)...);
    } catch (const std::exception& error) {
        ReportHandlerException(error.what());
    } catch (...) {
        ReportHandlerException("Unknown exception");
    }
}

}  // namespace program
