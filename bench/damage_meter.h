#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <chrono>

namespace kreslenie::bench {

// What a window draws, as the X DAMAGE extension reports it.
class TDamageMeter {
public:
    struct TDrawn {
        long Pixels = 0;   // the areas of the rectangles reported
        int Repaints = 0;  // the batches they came in, one for each time the window was drawn
        std::chrono::steady_clock::time_point Last{};  // when the last came
    };

    TDamageMeter(Display* display, Window window);
    ~TDamageMeter();
    TDamageMeter(const TDamageMeter&) = delete;
    TDamageMeter& operator=(const TDamageMeter&) = delete;

    // What was drawn since the last call, once the window has been quiet for a while (two
    // seconds at the most).
    TDrawn Take();

private:
    Display* display_;
    int eventBase_ = 0;
    Damage damage_ = 0;
};

}  // namespace kreslenie::bench
