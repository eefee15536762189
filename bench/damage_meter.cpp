/*
 * Counts what one window draws: the constructor subscribes to its raw damage, and Take() drains
 * the display's event queue until it stays quiet, adding up the rectangles. The queue belongs to
 * the caller's connection, so Take() also consumes and drops events of other kinds waiting there.
 */
#include "damage_meter.h"

#include <cstdio>
#include <cstdlib>
#include <thread>

namespace kreslenie::bench {

using namespace std::chrono_literals;

TDamageMeter::TDamageMeter(Display* display, Window window) : display_(display) {
    int error = 0;
    if (!XDamageQueryExtension(display, &eventBase_, &error)) {
        std::fprintf(stderr, "the X server has no DAMAGE extension\n");
        std::exit(1);
    }
    damage_ = XDamageCreate(display, window, XDamageReportRawRectangles);
}

TDamageMeter::~TDamageMeter() { XDamageDestroy(display_, damage_); }

TDamageMeter::TDrawn TDamageMeter::Take() {
    TDrawn drawn;
    const auto start = std::chrono::steady_clock::now();
    auto quietSince = start;
    // Events restart the 60 ms of quiet, so a window that keeps drawing is cut off by the 2 s
    // limit, counted from the call.
    while (std::chrono::steady_clock::now() - quietSince < 60ms && std::chrono::steady_clock::now() - start < 2s) {
        XSync(display_, False);
        bool any = false;
        while (XPending(display_) > 0) {
            XEvent event;
            XNextEvent(display_, &event);
            if (event.type != eventBase_ + XDamageNotify) continue;
            const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
            // Overlapping rectangles count in full: two of 10 × 10 on the same spot add 200
            // pixels.
            drawn.Pixels += long(damage.area.width) * damage.area.height;
            drawn.Repaints += damage.more ? 0 : 1;
            drawn.Last = std::chrono::steady_clock::now();
            any = true;
        }
        if (any) quietSince = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(2ms);
    }
    return drawn;
}

}  // namespace kreslenie::bench
