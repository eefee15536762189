#pragma once

#include <chrono>
#include <functional>

#include "drawing/argb_image.h"
#include "drawing/bitmap.h"

namespace program {

// The desktop's clipboard, as a paste and a copy use it. A platform reads another program's
// picture off the window's thread, within the paste's limits, and answers on the window's.
class TClipboard {
public:
    using TDone = std::function<void(drawing::TArgbImage picture)>;

    // Puts a copy of `picture` on the clipboard, as it is now.
    virtual void Offer(const drawing::TBitmap& picture) = 0;
    // Reads the clipboard's picture as far as it lands in a room of `width` × `height` from the
    // top-left corner, giving up at `deadline`, and calls `done` once, at once or later from the
    // event loop, with it or with an empty picture when there is none it can use.
    virtual void Fetch(int width, int height, std::chrono::steady_clock::time_point deadline, TDone done) = 0;

protected:
    ~TClipboard() = default;
};

}  // namespace program
