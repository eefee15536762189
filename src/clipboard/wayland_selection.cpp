#include "clipboard/wayland_selection.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <QGuiApplication>
#include <QScopeGuard>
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

void Targeted(void*, wl_data_source*, const char*) {}
void DropPerformed(void*, wl_data_source*) {}
void DragFinished(void*, wl_data_source*) {}
void Acted(void*, wl_data_source*, uint32_t) {}

// How long a program that asked for the copy may leave its pipe full before it is given up.
constexpr int kReaderStall = 10000;

// All of `bytes` into a program's pipe, as fast as it reads them. A reader that goes raises no
// signal here, only an error: SIGPIPE is held back on this thread alone.
void WriteAll(int fd, const std::string& bytes) {
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    for (std::size_t sent = 0; sent < bytes.size();) {
        const ssize_t wrote = write(fd, bytes.data() + sent, bytes.size() - sent);
        if (wrote > 0) {
            sent += std::size_t(wrote);
        } else if (wrote < 0 && errno == EAGAIN) {
            pollfd room{fd, POLLOUT, 0};
            if (poll(&room, 1, kReaderStall) <= 0) return;
        } else if (errno != EINTR) {
            return;
        }
    }
}

}  // namespace

wl_display* QtsWaylandDisplay() {
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return nullptr;
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    return native ? static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display")) : nullptr;
}

std::unique_ptr<TWaylandSelection> TWaylandSelection::OnQtsConnection(std::vector<const char*> usable) {
    wl_display* display = QtsWaylandDisplay();
    if (display == nullptr) return nullptr;
    auto selection = std::make_unique<TWaylandSelection>(display, std::move(usable));
    return selection->Ready() ? std::move(selection) : nullptr;
}

TWaylandSelection::TWaylandSelection(wl_display* display, std::vector<const char*> usable)
    : display_(display), queue_(wl_display_create_queue(display)), wrapper_(static_cast<wl_display*>(wl_proxy_create_wrapper(display))),
      usable_(std::move(usable)) {
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper_), queue_);
    registry_ = wl_display_get_registry(wrapper_);
    static const wl_registry_listener listener{Announced, Removed};
    wl_registry_add_listener(registry_, &listener, this);
    if (wl_display_roundtrip_queue(display_, queue_) < 0 || manager_ == nullptr || seat_ == nullptr) return;
    device_ = wl_data_device_manager_get_data_device(manager_, seat_);
    static const wl_data_device_listener deviceListener{Introduced, Entered, Left, Moved, Dropped, Selected};
    wl_data_device_add_listener(device_, &deviceListener, this);
    wl_display_flush(display_);
    wake_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wake_ < 0) {
        wl_data_device_destroy(device_);
        device_ = nullptr;
        return;
    }
    server_ = std::jthread([this](std::stop_token stop) { Serve(stop); });
}

TWaylandSelection::~TWaylandSelection() {
    if (server_.joinable()) {
        server_.request_stop();
        Wake();
        server_.join();
    }
    if (wake_ >= 0) close(wake_);
    if (source_) wl_data_source_destroy(source_);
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

// Of an offer's types only those a paste can read are kept, however many it has.
void TWaylandSelection::Offers(void* data, wl_data_offer* offer, const char* type) {
    auto* self = static_cast<TWaylandSelection*>(data);
    if (std::none_of(self->usable_.begin(), self->usable_.end(), [&](const char* usable) { return std::strcmp(usable, type) == 0; })) return;
    for (TOffer& known : self->offers_)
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

// Reads and takes this queue's events until `done` holds or the connection fails, waiting at
// most `wait()` milliseconds at a time (-1: until something comes; 0: give up, and false);
// while `fd` is given, `readable` is called whenever it has something to read.
template <class Wait, class Done, class Readable>
bool TWaylandSelection::Pump(Wait&& wait, int fd, Done&& done, Readable&& readable) {
    for (;;) {
        if (wl_display_dispatch_queue_pending(display_, queue_) < 0) return false;
        if (done()) return true;
        const int waiting = wait();
        if (waiting == 0) return false;
        while (wl_display_prepare_read_queue(display_, queue_) != 0)
            if (wl_display_dispatch_queue_pending(display_, queue_) < 0) return false;
        wl_display_flush(display_);
        pollfd fds[2] = {{wl_display_get_fd(display_), POLLIN, 0}, {fd, POLLIN, 0}};
        poll(fds, fd >= 0 ? 2 : 1, waiting);
        if (fds[0].revents != 0) {
            if (wl_display_read_events(display_) < 0) return false;
        } else {
            wl_display_cancel_read(display_);
        }
        if (fd >= 0 && fds[1].revents != 0) readable();
    }
}

void TWaylandSelection::Wake() {
    const std::uint64_t one = 1;
    (void)!write(wake_, &one, sizeof one);
}

void TWaylandSelection::Serve(std::stop_token stop) {
    const auto drain = [&] {
        std::uint64_t count;
        (void)!read(wake_, &count, sizeof count);
    };
    std::unique_lock lock(pumping_);
    for (;;) {
        resumed_.wait(lock, stop, [&] { return !wanted_; });
        if (stop.stop_requested()) return;
        if (!Pump([] { return -1; }, wake_, [&] { return stop.stop_requested() || wanted_; }, drain)) return;
    }
}

TSelection TWaylandSelection::Read(std::span<const char* const> types, const TReadLimits& limits) {
    wanted_ = true;
    Wake();
    std::unique_lock lock(pumping_);
    // The serving thread takes the queue back however the read ends, a failed allocation included.
    const auto resume = qScopeGuard([&] {
        wanted_ = false;
        lock.unlock();
        resumed_.notify_all();
    });
    return ReadNow(types, limits);
}

TSelection TWaylandSelection::ReadNow(std::span<const char* const> types, const TReadLimits& limits) {
    // A round trip first, so that the selection is the one the compositor had at the key.
    bool synced = false;
    wl_callback* sync = wl_display_sync(wrapper_);
    static const wl_callback_listener syncListener{Synced};
    wl_callback_add_listener(sync, &syncListener, &synced);
    const bool current = Pump([&] { return limits.WaitMilliseconds(); }, -1, [&] { return synced; }, [] {});
    wl_callback_destroy(sync);
    const auto offer = std::find_if(offers_.begin(), offers_.end(), [&](const TOffer& known) { return known.Offer == selection_; });
    if (!current) return {};
    if (selection_ == nullptr || offer == offers_.end()) return NothingCame(TFailure::NoPicture);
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
        if (read.TypeIndex >= 0) return read;
        return NothingCame(read.Bytes.Size() > limits.Cap ? TFailure::TooLarge : TFailure::None);
    }
    return NothingCame(TFailure::NoPicture);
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
    const bool pumped = Pump([&] { return limits.WaitMilliseconds(); }, pipe, [&] { return ended || failed || selections_ != selection; }, readable);
    return pumped && ended && !failed && selections_ == selection;
}

bool TWaylandSelection::OfferPng(std::string png, uint32_t serial) {
    auto kept = std::make_shared<const std::string>(std::move(png));
    std::lock_guard lock(copyMutex_);
    if (source_) wl_data_source_destroy(source_);
    png_ = std::move(kept);
    source_ = wl_data_device_manager_create_data_source(manager_);
    if (source_ == nullptr) return false;
    static const wl_data_source_listener listener{Targeted, Sent, Cancelled, DropPerformed, DragFinished, Acted};
    wl_data_source_add_listener(source_, &listener, this);
    wl_data_source_offer(source_, "image/png");
    wl_data_device_set_selection(device_, source_, serial);
    wl_display_flush(display_);
    return true;
}

// Each program that asks for the copy is written to from a thread of its own, so that one that
// reads slowly holds up neither the others nor the clipboard.
void TWaylandSelection::Sent(void* data, wl_data_source* source, const char* type, int32_t fd) {
    auto* self = static_cast<TWaylandSelection*>(data);
    std::shared_ptr<const std::string> png;
    {
        std::lock_guard lock(self->copyMutex_);
        if (source == self->source_) png = self->png_;
    }
    if (!png || std::strcmp(type, "image/png") != 0) return void(close(fd));
    try {
        std::thread([fd, png] {
            WriteAll(fd, *png);
            close(fd);
        }).detach();
    } catch (...) {
        close(fd);
    }
}

// Another program took the clipboard: the copy is kept no longer.
void TWaylandSelection::Cancelled(void* data, wl_data_source* source) {
    auto* self = static_cast<TWaylandSelection*>(data);
    std::lock_guard lock(self->copyMutex_);
    if (source != self->source_) return;
    wl_data_source_destroy(source);
    self->source_ = nullptr;
    self->png_.reset();
}

}  // namespace clipboard
