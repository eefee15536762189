#pragma once

#include <vector>

#include "drawing/bitmap.h"
#include "drawing/dirty_rows.h"
#include "drawing/geometry.h"

namespace drawing {

// What a screen was last given of a picture, so that it is given next only the pixels that
// differ from it: a move that paints back what was there sends nothing for those pixels.
class TScreenDamage {
public:
    explicit TScreenDamage(const TBitmap& shown) : shown_(shown), dirty_(shown.Width(), shown.Height()) {}

    // A rectangle where the picture may have changed.
    void Changed(const TRect& rect) { dirty_.Mark(rect); }
    // Where the picture now differs from what was shown, as a few rectangles; from here on
    // those pixels count as shown. A picture of another size is all new.
    std::vector<TRect> TakeChanges(const TBitmap& picture);

private:
    TBitmap shown_;
    TDirtyRows dirty_;
};

}  // namespace drawing
