#include "platform/wayland_exit.h"

#include <wayland-client.h>

#include "clipboard/wayland_selection.h"

namespace platform {

void SettleWaylandReads() {
    wl_display* display = clipboard::QtsWaylandDisplay();
    if (display == nullptr) return;
    // On a queue of our own, so that no event of Qt's is handled on the way out.
    wl_event_queue* queue = wl_display_create_queue(display);
    auto* wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper), queue);
    wl_display_roundtrip_queue(display, queue);
    wl_proxy_wrapper_destroy(wrapper);
    wl_event_queue_destroy(queue);
}

}  // namespace platform
