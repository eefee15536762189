#include "clipboard/x_selection.h"

#include <poll.h>
#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace clipboard {

namespace {

struct TFree {
    void operator()(void* pointer) const { std::free(pointer); }
};
template <class T>
using TOwned = std::unique_ptr<T, TFree>;

// A property's value is asked for in pieces of this many bytes, so that no answer is larger.
constexpr std::size_t kPiece = std::size_t(1) << 20;

// One read of the selection, from its own connection and window, which go with it.
class TSelectionRead {
public:
    TSelectionRead(const std::string& display, const TReadLimits& limits)
        : connection_(xcb_connect(display.empty() ? nullptr : display.c_str(), nullptr)), limits_(limits) {}
    ~TSelectionRead() { xcb_disconnect(connection_); }
    TSelectionRead(const TSelectionRead&) = delete;
    TSelectionRead& operator=(const TSelectionRead&) = delete;

    TSelection Read(std::span<const char* const> types) {
        if (xcb_connection_has_error(connection_) || !MakeWindow() || !WatchOwner()) return {};
        const std::vector<xcb_atom_t> wanted = Atoms(types);
        TReceivedBytes targets;
        if (!Convert(targets_) || !ReadProperty(targets)) return Failed();
        std::vector<xcb_atom_t> offered(targets.Size() / sizeof(xcb_atom_t));
        if (!offered.empty()) std::memcpy(offered.data(), targets.Data(), offered.size() * sizeof(xcb_atom_t));
        // The first type we read that the owner offers, asked for once.
        for (std::size_t index = 0; index < wanted.size(); ++index) {
            if (std::find(offered.begin(), offered.end(), wanted[index]) == offered.end()) continue;
            TSelection selection;
            if (!Convert(wanted[index]) || !ReadProperty(selection.Bytes)) return Failed();
            selection.TypeIndex = int(index);
            return selection;
        }
        return NothingCame(TFailure::NoPicture);
    }

private:
    // Nothing came: too large when the owner offered more than the cap.
    TSelection Failed() const { return NothingCame(tooLarge_ ? TFailure::TooLarge : TFailure::None); }
    bool Refuse() {
        tooLarge_ = true;
        return false;
    }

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

    // Asks the server to tell when the clipboard changes owner, or its owner goes: then there is
    // nothing left to wait for.
    bool WatchOwner() {
        const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection_, &xcb_xfixes_id);
        if (extension == nullptr || !extension->present) return false;
        xfixesEvent_ = extension->first_event + XCB_XFIXES_SELECTION_NOTIFY;
        const TOwned<xcb_xfixes_query_version_reply_t> version(
            xcb_xfixes_query_version_reply(connection_, xcb_xfixes_query_version(connection_, 2, 0), nullptr));
        if (!version) return false;
        xcb_xfixes_select_selection_input(connection_, window_, clipboard_,
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                                              XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                                              XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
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

    // Appends the property's value to `bytes` and deletes it; a transfer in pieces is taken piece
    // by piece. False past the cap or the limits.
    bool ReadProperty(TReceivedBytes& bytes) {
        xcb_atom_t type = XCB_ATOM_NONE;
        if (!Take(bytes, type)) return false;
        if (type != incr_) return true;
        // The owner's lower bound on the size came first, then the pieces, then an empty one.
        uint32_t announced = 0;
        if (bytes.Size() >= 4) std::memcpy(&announced, bytes.Data(), 4);
        if (announced > limits_.Cap) return Refuse();
        bytes.Clear();
        for (;;) {
            const TOwned<xcb_generic_event_t> event = WaitFor([&](const xcb_generic_event_t& any) {
                const auto& change = reinterpret_cast<const xcb_property_notify_event_t&>(any);
                return (any.response_type & 0x7F) == XCB_PROPERTY_NOTIFY && change.window == window_ && change.atom == property_ &&
                       change.state == XCB_PROPERTY_NEW_VALUE;
            });
            const std::size_t before = bytes.Size();
            if (!event || !Take(bytes, type)) return false;
            if (bytes.Size() == before) return true;
        }
    }

    // Appends the property's value as it is now, asked for in pieces once its size is known to
    // be within the cap, and deletes it.
    bool Take(TReceivedBytes& bytes, xcb_atom_t& type) {
        TOwned<xcb_get_property_reply_t> size(Property(0, 0, false));
        if (!size) return false;
        type = size->type;
        if (bytes.Size() + size->bytes_after > limits_.Cap) return Refuse();
        for (std::size_t offset = 0;;) {
            const bool last = size->bytes_after - offset <= kPiece;
            const TOwned<xcb_get_property_reply_t> piece(Property(offset, kPiece, last));
            if (!piece || limits_.Over()) return false;
            const auto length = std::size_t(xcb_get_property_value_length(piece.get()));
            bytes.Append(xcb_get_property_value(piece.get()), length);
            offset += length;
            if (last || length == 0) return true;
        }
    }

    // `length` bytes of the property from byte `offset` on (a multiple of four), deleting it
    // with the last piece.
    xcb_get_property_reply_t* Property(std::size_t offset, std::size_t length, bool remove) {
        const xcb_get_property_cookie_t cookie = xcb_get_property(connection_, remove, window_, property_, XCB_GET_PROPERTY_TYPE_ANY,
                                                                  uint32_t(offset / 4), uint32_t((length + 3) / 4));
        return xcb_get_property_reply(connection_, cookie, nullptr);
    }

    // The next event that `wanted` accepts, or nothing at the limits, when the clipboard changes
    // owner or its owner goes, or when the connection fails.
    template <class Wanted>
    TOwned<xcb_generic_event_t> WaitFor(Wanted&& wanted) {
        for (;;) {
            while (TOwned<xcb_generic_event_t> event{xcb_poll_for_event(connection_)}) {
                if ((event->response_type & 0x7F) == xfixesEvent_) return nullptr;
                if (wanted(*event)) return event;
            }
            const int wait = limits_.WaitMilliseconds();
            if (xcb_connection_has_error(connection_) || wait == 0) return nullptr;
            pollfd socket{xcb_get_file_descriptor(connection_), POLLIN, 0};
            poll(&socket, 1, wait);
        }
    }

    xcb_connection_t* connection_;
    const TReadLimits& limits_;
    bool tooLarge_ = false;
    xcb_window_t window_ = 0;
    xcb_atom_t clipboard_ = 0, targets_ = 0, incr_ = 0, property_ = 0;
    uint8_t xfixesEvent_ = 0;
};

}  // namespace

TSelection ReadXClipboard(const std::string& display, std::span<const char* const> types, const TReadLimits& limits) {
    TSelectionRead read(display, limits);
    return read.Read(types);
}

}  // namespace clipboard
