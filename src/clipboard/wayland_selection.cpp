#include "clipboard/wayland_selection.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <QGuiApplication>
#include <qpa/qplatformnativeinterface.h>

namespace clipboard {

namespace {

// What a pipe is read by at a time.
constexpr std::size_t kChunk = std::size_t(64) << 10;

void Synced(void* data, wl_callback*, uint32_t) { *static_cast<bool*>(data) = true; }

void Moved(void*, wl_data_device*, uint32_t, wl_fixed_t, wl_fixed_t) {}
void Dropped(void*, wl_data_device*) {}

void SourceActions(void*, wl_data_offer*, uint32_t) {}
void Action(void*, wl_data_offer*, uint32_t) {}

}  // namespace

std::unique_ptr<TWaylandSelection> TWaylandSelection::OnQtsConnection() {
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return nullptr;
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    auto* display = native ? static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display")) : nullptr;
    if (display == nullptr) return nullptr;
    auto selection = std::make_unique<TWaylandSelection>(display);
    return selection->Ready() ? std::move(selection) : nullptr;
}

TWaylandSelection::TWaylandSelection(wl_display* display)
    : display_(display), queue_(wl_display_create_queue(display)), wrapper_(static_cast<wl_display*>(wl_proxy_create_wrapper(display))) {
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper_), queue_);
    registry_ = wl_display_get_registry(wrapper_);
    static const wl_registry_listener listener{Announced, Removed};
    wl_registry_add_listener(registry_, &listener, this);
    if (wl_display_roundtrip_queue(display_, queue_) < 0 || manager_ == nullptr || seat_ == nullptr) return;
    device_ = wl_data_device_manager_get_data_device(manager_, seat_);
    static const wl_data_device_listener deviceListener{Introduced, Entered, Left, Moved, Dropped, Selected};
    wl_data_device_add_listener(device_, &deviceListener, this);
    wl_display_flush(display_);
}

TWaylandSelection::~TWaylandSelection() {
    for (const TOffer& offer : offers_) wl_data_offer_destroy(offer.Offer);
    if (device_) wl_data_device_destroy(device_);
    if (manager_) wl_data_device_manager_destroy(manager_);
    if (seat_) wl_seat_destroy(seat_);
    wl_registry_destroy(registry_);
    wl_proxy_wrapper_destroy(wrapper_);
    wl_display_flush(display_);
    wl_event_queue_destroy(queue_);
}

void TWaylandSelection::Announced(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version) {
    auto* self = static_cast<TWaylandSelection*>(data);
    if (std::strcmp(interface, wl_data_device_manager_interface.name) == 0 && self->manager_ == nullptr)
        self->manager_ = static_cast<wl_data_device_manager*>(wl_registry_bind(registry, name, &wl_data_device_manager_interface, std::min(version, 3u)));
    else if (std::strcmp(interface, wl_seat_interface.name) == 0 && self->seat_ == nullptr)
        self->seat_ = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
}

void TWaylandSelection::Introduced(void* data, wl_data_device*, wl_data_offer* offer) {
    auto* self = static_cast<TWaylandSelection*>(data);
    static const wl_data_offer_listener listener{Offers, SourceActions, Action};
    wl_data_offer_add_listener(offer, &listener, self);
    self->offers_.push_back({offer, {}});
}

// A drag over the window brings an offer that is not ours to take; it goes when the drag leaves.
void TWaylandSelection::Entered(void* data, wl_data_device*, uint32_t, wl_surface*, wl_fixed_t, wl_fixed_t, wl_data_offer* offer) {
    static_cast<TWaylandSelection*>(data)->dragged_ = offer;
}

void TWaylandSelection::Left(void* data, wl_data_device*) {
    auto* self = static_cast<TWaylandSelection*>(data);
    if (self->dragged_ != self->selection_) self->Forget(self->dragged_);
    self->dragged_ = nullptr;
}

void TWaylandSelection::Offers(void* data, wl_data_offer* offer, const char* type) {
    for (TOffer& known : static_cast<TWaylandSelection*>(data)->offers_)
        if (known.Offer == offer) known.Types.emplace_back(type);
}

void TWaylandSelection::Selected(void* data, wl_data_device*, wl_data_offer* offer) {
    auto* self = static_cast<TWaylandSelection*>(data);
    if (self->selection_ != nullptr && self->selection_ != offer) self->Forget(self->selection_);
    self->selection_ = offer;
    ++self->selections_;
}

void TWaylandSelection::Forget(wl_data_offer* offer) {
    const auto found = std::find_if(offers_.begin(), offers_.end(), [&](const TOffer& known) { return known.Offer == offer; });
    if (found == offers_.end()) return;
    wl_data_offer_destroy(offer);
    offers_.erase(found);
}

// Reads and takes this queue's events until `done` holds, the limits pass, or the connection
// fails; while `pipe` is given, `readable` is called whenever it has something to read.
template <class Done, class Readable>
bool TWaylandSelection::Pump(const TReadLimits& limits, int pipe, Done&& done, Readable&& readable) {
    for (;;) {
        if (wl_display_dispatch_queue_pending(display_, queue_) < 0) return false;
        if (done()) return true;
        const int wait = limits.WaitMilliseconds();
        if (wait == 0) return false;
        while (wl_display_prepare_read_queue(display_, queue_) != 0)
            if (wl_display_dispatch_queue_pending(display_, queue_) < 0) return false;
        wl_display_flush(display_);
        pollfd fds[2] = {{wl_display_get_fd(display_), POLLIN, 0}, {pipe, POLLIN, 0}};
        poll(fds, pipe >= 0 ? 2 : 1, wait);
        if (fds[0].revents != 0) {
            if (wl_display_read_events(display_) < 0) return false;
        } else {
            wl_display_cancel_read(display_);
        }
        if (pipe >= 0 && fds[1].revents != 0) readable();
    }
}

TSelection TWaylandSelection::Read(std::span<const char* const> types, const TReadLimits& limits) {
    // A round trip first, so that the selection is the one the compositor had at the key.
    bool synced = false;
    wl_callback* sync = wl_display_sync(wrapper_);
    static const wl_callback_listener syncListener{Synced};
    wl_callback_add_listener(sync, &syncListener, &synced);
    const bool current = Pump(limits, -1, [&] { return synced; }, [] {});
    wl_callback_destroy(sync);
    const auto offer = std::find_if(offers_.begin(), offers_.end(), [&](const TOffer& known) { return known.Offer == selection_; });
    if (!current || selection_ == nullptr || offer == offers_.end()) return {};
    for (std::size_t index = 0; index < types.size(); ++index) {
        if (std::find(offer->Types.begin(), offer->Types.end(), types[index]) == offer->Types.end()) continue;
        int fds[2];
        // Only the program's own end waits for nothing: an owner's blocking writes must block
        // while the pipe is full, not fail (Qt 5 writes a whole picture in one call).
        if (pipe2(fds, O_CLOEXEC) != 0) return {};
        if (fcntl(fds[0], F_SETFL, O_NONBLOCK) != 0) {
            close(fds[0]), close(fds[1]);
            return {};
        }
        wl_data_offer_receive(selection_, types[index], fds[1]);
        close(fds[1]);
        TSelection read;
        if (ReadPipe(fds[0], selections_, read.Bytes, limits)) read.TypeIndex = int(index);
        close(fds[0]);
        if (read.TypeIndex < 0) return {};
        return read;
    }
    return {};
}

// Until the owner closes its end; false at the limits, past the cap, on a failure, or once
// another selection replaces the one asked.
bool TWaylandSelection::ReadPipe(int pipe, std::uint64_t selection, TReceivedBytes& bytes, const TReadLimits& limits) {
    bool ended = false, failed = false;
    const auto readable = [&] {
        for (;;) {
            const ssize_t got = read(pipe, bytes.Room(kChunk), kChunk);
            if (got == 0) return void(ended = true);
            if (got < 0) return void(failed = errno != EAGAIN && errno != EINTR);
            bytes.Added(std::size_t(got));
            if (bytes.Size() > limits.Cap) return void(failed = true);
        }
    };
    const bool pumped = Pump(limits, pipe, [&] { return ended || failed || selections_ != selection; }, readable);
    return pumped && ended && !failed && selections_ == selection;
}

}  // namespace clipboard
