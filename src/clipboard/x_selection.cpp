#include "clipboard/x_selection.h"

#include <poll.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace clipboard {

namespace {

using Clock = std::chrono::steady_clock;

struct TFree {
    void operator()(void* pointer) const { std::free(pointer); }
};
template <class T>
using TOwned = std::unique_ptr<T, TFree>;

// The longest a wait goes without looking whether the read was called off.
constexpr std::chrono::milliseconds kStopCheck(50);

// One read of the selection, from its own connection and window, which go with it.
class TSelectionRead {
public:
    TSelectionRead(const std::string& display, Clock::time_point deadline, std::size_t cap, std::stop_token stop)
        : connection_(xcb_connect(display.empty() ? nullptr : display.c_str(), nullptr)), deadline_(deadline), cap_(cap),
          stop_(std::move(stop)) {}
    ~TSelectionRead() { xcb_disconnect(connection_); }
    TSelectionRead(const TSelectionRead&) = delete;
    TSelectionRead& operator=(const TSelectionRead&) = delete;

    TSelection Read(std::span<const char* const> types) {
        if (xcb_connection_has_error(connection_) || !MakeWindow()) return {};
        const std::vector<xcb_atom_t> wanted = Atoms(types);
        std::vector<xcb_atom_t> offered;
        if (!Convert(targets_) || !ReadProperty([&](const void* value, std::size_t bytes) {
                const auto* atoms = static_cast<const xcb_atom_t*>(value);
                offered.insert(offered.end(), atoms, atoms + bytes / sizeof(xcb_atom_t));
            }))
            return {};
        // The first type we read that the owner offers, asked for once.
        for (std::size_t index = 0; index < wanted.size(); ++index) {
            if (std::find(offered.begin(), offered.end(), wanted[index]) == offered.end()) continue;
            TSelection selection;
            if (!Convert(wanted[index]) ||
                !ReadProperty([&](const void* value, std::size_t bytes) { selection.Bytes.append(static_cast<const char*>(value), qsizetype(bytes)); }))
                return {};
            selection.TypeIndex = int(index);
            return selection;
        }
        return {};
    }

private:
    bool MakeWindow() {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        if (screen == nullptr) return false;
        window_ = xcb_generate_id(connection_);
        // Pieces of a transfer arrive as changes of our property.
        const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                          screen->root_visual, XCB_CW_EVENT_MASK, &events);
        const std::vector<xcb_atom_t> own = Atoms(std::initializer_list<const char*>{"CLIPBOARD", "TARGETS", "INCR", "KRESLENIE_PASTE"});
        if (std::count(own.begin(), own.end(), XCB_ATOM_NONE) > 0) return false;
        clipboard_ = own[0], targets_ = own[1], incr_ = own[2], property_ = own[3];
        return true;
    }

    // The server answers these itself, never an owner, so they are asked for all at once.
    std::vector<xcb_atom_t> Atoms(std::span<const char* const> names) {
        std::vector<xcb_intern_atom_cookie_t> cookies;
        for (const char* name : names) cookies.push_back(xcb_intern_atom(connection_, 0, uint16_t(std::strlen(name)), name));
        std::vector<xcb_atom_t> atoms;
        for (const xcb_intern_atom_cookie_t cookie : cookies) {
            const TOwned<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection_, cookie, nullptr));
            atoms.push_back(reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE));
        }
        return atoms;
    }
    std::vector<xcb_atom_t> Atoms(std::initializer_list<const char*> names) { return Atoms(std::span(names.begin(), names.size())); }

    // Asks the owner for the selection as `target` into our property; false when it refuses,
    // there is none, or it does not answer in time.
    bool Convert(xcb_atom_t target) {
        xcb_convert_selection(connection_, window_, clipboard_, target, property_, XCB_CURRENT_TIME);
        xcb_flush(connection_);
        const TOwned<xcb_generic_event_t> event = WaitFor([&](const xcb_generic_event_t& any) {
            return (any.response_type & 0x7F) == XCB_SELECTION_NOTIFY &&
                   reinterpret_cast<const xcb_selection_notify_event_t&>(any).requestor == window_;
        });
        return event && reinterpret_cast<const xcb_selection_notify_event_t*>(event.get())->property == property_;
    }

    // Hands `take` the property's value, deleting it; a transfer in pieces is taken piece by
    // piece. False past the cap or the deadline.
    template <class Take>
    bool ReadProperty(Take&& take) {
        received_ = 0;
        TOwned<xcb_get_property_reply_t> reply = Property();
        if (!reply) return false;
        if (reply->type != incr_) return Keep(*reply, take) && reply->bytes_after == 0;
        // The owner's lower bound on the size comes first, then the pieces, then an empty one.
        if (xcb_get_property_value_length(reply.get()) >= 4 && *static_cast<const uint32_t*>(xcb_get_property_value(reply.get())) > cap_)
            return false;
        for (;;) {
            const TOwned<xcb_generic_event_t> event = WaitFor([&](const xcb_generic_event_t& any) {
                const auto& change = reinterpret_cast<const xcb_property_notify_event_t&>(any);
                return (any.response_type & 0x7F) == XCB_PROPERTY_NOTIFY && change.window == window_ && change.atom == property_ &&
                       change.state == XCB_PROPERTY_NEW_VALUE;
            });
            if (!event || !(reply = Property())) return false;
            if (xcb_get_property_value_length(reply.get()) == 0) return true;
            if (!Keep(*reply, take) || reply->bytes_after != 0) return false;
        }
    }

    TOwned<xcb_get_property_reply_t> Property() {
        // In 32-bit units: one more than the cap, so that a longer value shows as bytes left over.
        const uint32_t units = uint32_t(std::min<std::size_t>(cap_ / 4 + 1, UINT32_MAX));
        const xcb_get_property_cookie_t cookie = xcb_get_property(connection_, 1, window_, property_, XCB_GET_PROPERTY_TYPE_ANY, 0, units);
        return TOwned<xcb_get_property_reply_t>(xcb_get_property_reply(connection_, cookie, nullptr));
    }

    template <class Take>
    bool Keep(xcb_get_property_reply_t& reply, Take& take) {
        const std::size_t bytes = std::size_t(xcb_get_property_value_length(&reply));
        received_ += bytes;
        if (received_ > cap_) return false;
        take(xcb_get_property_value(&reply), bytes);
        return true;
    }

    // The next event that `wanted` accepts, or nothing at the deadline, on a stop, or when the
    // connection fails.
    template <class Wanted>
    TOwned<xcb_generic_event_t> WaitFor(Wanted&& wanted) {
        for (;;) {
            while (TOwned<xcb_generic_event_t> event{xcb_poll_for_event(connection_)})
                if (wanted(*event)) return event;
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline_ - Clock::now());
            if (xcb_connection_has_error(connection_) || left.count() <= 0 || stop_.stop_requested()) return nullptr;
            pollfd socket{xcb_get_file_descriptor(connection_), POLLIN, 0};
            poll(&socket, 1, int(std::min(left, kStopCheck).count()));
        }
    }

    xcb_connection_t* connection_;
    Clock::time_point deadline_;
    std::size_t cap_;
    std::stop_token stop_;
    xcb_window_t window_ = 0;
    xcb_atom_t clipboard_ = 0, targets_ = 0, incr_ = 0, property_ = 0;
    std::size_t received_ = 0;
};

}  // namespace

TSelection ReadClipboardSelection(const std::string& display, std::span<const char* const> types, Clock::time_point deadline,
                                  std::size_t cap, std::stop_token stop) {
    TSelectionRead read(display, deadline, cap, std::move(stop));
    return read.Read(types);
}

}  // namespace clipboard
