#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "clipboard/read_limits.h"
#include "clipboard/selection.h"

struct wl_data_device;
struct wl_data_device_manager;
struct wl_data_offer;
struct wl_data_source;
struct wl_display;
struct wl_event_queue;
struct wl_registry;
struct wl_seat;
struct wl_surface;
using wl_fixed_t = int32_t;

namespace clipboard {

// The Wayland connection Qt's window is on; nothing off Wayland.
wl_display* QtsWaylandDisplay();

// The Wayland clipboard as the core protocol's data device gives it, on the window's own
// connection (a compositor tells the selection only to the client with the keyboard focus) but
// on an event queue of its own, so that it is read off the window's thread and Qt never sees, nor
// keeps, another program's offer; and a copy offered from a data source of its own. A thread of
// its own takes the queue's events while no Read does: offers are kept by the types the program
// can use alone, and other programs' requests for a copy are answered as they come. Made with
// the window, while the compositor has not yet given the window the focus; one Read at a time,
// on any thread.
class TWaylandSelection {
public:
    // On Qt's connection, keeping of each offer only the `usable` types; nothing when Qt has no
    // Wayland connection or the compositor no data device.
    static std::unique_ptr<TWaylandSelection> OnQtsConnection(std::vector<const char*> usable);
    TWaylandSelection(wl_display* display, std::vector<const char*> usable);
    ~TWaylandSelection();
    TWaylandSelection(const TWaylandSelection&) = delete;
    TWaylandSelection& operator=(const TWaylandSelection&) = delete;

    bool Ready() const { return device_ != nullptr; }
    // The first of `types` the selection offers, read through a pipe until the owner closes it;
    // nothing at the limits, past the cap, or as soon as another selection replaces it.
    TSelection Read(std::span<const char* const> types, const TReadLimits& limits);
    // Offers `png` as the clipboard's picture until another program takes the clipboard, with
    // the serial of the input that asked for the copy; false when the data source cannot be made.
    bool OfferPng(std::string png, uint32_t serial);

private:
    struct TOffer {
        wl_data_offer* Offer;
        std::vector<std::string> Types;
    };
    static void Announced(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version);
    static void Removed(void*, wl_registry*, uint32_t) {}
    static void Introduced(void* data, wl_data_device* device, wl_data_offer* offer);
    static void Entered(void* data, wl_data_device* device, uint32_t serial, wl_surface* surface, wl_fixed_t x, wl_fixed_t y,
                        wl_data_offer* offer);
    static void Left(void* data, wl_data_device* device);
    static void Selected(void* data, wl_data_device* device, wl_data_offer* offer);
    static void Offers(void* data, wl_data_offer* offer, const char* type);
    static void Sent(void* data, wl_data_source* source, const char* type, int32_t fd);
    static void Cancelled(void* data, wl_data_source* source);
    template <class Wait, class Done, class Readable>
    bool Pump(Wait&& wait, int fd, Done&& done, Readable&& readable);
    // The queue's events while no Read takes them, until the window goes.
    void Serve(std::stop_token stop);
    void Wake();
    TSelection ReadNow(std::span<const char* const> types, const TReadLimits& limits);
    bool ReadPipe(int pipe, std::uint64_t selection, TReceivedBytes& bytes, const TReadLimits& limits);
    void Forget(wl_data_offer* offer);

    wl_display* display_;
    wl_event_queue* queue_;
    wl_display* wrapper_;  // the display's proxy on our queue
    wl_registry* registry_ = nullptr;
    wl_data_device_manager* manager_ = nullptr;
    wl_seat* seat_ = nullptr;
    wl_data_device* device_ = nullptr;
    std::vector<TOffer> offers_;  // introduced by the compositor, the selection's among them
    wl_data_offer* selection_ = nullptr;
    wl_data_offer* dragged_ = nullptr;  // what a drag over the window brings, not ours to take
    std::uint64_t selections_ = 0;  // how many selections the compositor has told
    std::vector<const char*> usable_;

    // Whoever takes the queue's events holds `pumping_`: the serving thread, or a Read, which
    // raises `wanted_` and wakes the thread to have it.
    std::mutex pumping_;
    std::condition_variable_any resumed_;
    std::atomic<bool> wanted_{false};
    int wake_ = -1;  // an eventfd the serving thread waits on beside the connection

    std::mutex copyMutex_;  // the copy, which the window's thread offers and the serving thread sends
    wl_data_source* source_ = nullptr;
    std::shared_ptr<const std::string> png_;

    std::jthread server_;  // started last, stopped first
};

}  // namespace clipboard
