#pragma once

#include <vector>

#include "drawing/bitmap.h"
#include "drawing/dirty_rows.h"
#include "drawing/geometry.h"
#include "drawing/region.h"

namespace drawing {

// What a screen was last given of a picture, so that it is given next only the pixels that
// differ from it: a preview move that paints back what was there sends nothing for those.
//
// It must be told of every change of the picture (TPicture tells it); a change it is not told
// of stays off the screen. The copy it keeps is its own, and only TakeChanges writes it.
class TScreenDamage {
public:
    explicit TScreenDamage(const TBitmap& shown) : shown_(shown), dirty_(shown.Width(), shown.Height()) {}

    // Where the picture may have changed.
    void Changed(const TRect& rect) { dirty_.Mark(rect); }
    void Changed(const TDirtyRows& rows) { dirty_.Mark(rows); }
    // Whether anything is marked that TakeChanges has not looked at.
    bool Pending() const { return !dirty_.Empty(); }
    // Where the picture, of the size it was shown at, now differs from what was shown, as
    // banded rectangles; from here on those pixels count as shown.
    std::vector<TRect> TakeChanges(const TBitmap& picture);

private:
    TBitmap shown_;
    TDirtyRows dirty_;
    TRegionBuilder changed_;  // kept, so that its room is not taken again for every change
};

}  // namespace drawing
