#pragma once

#include <vector>

#include "drawing/bitmap.h"
#include "drawing/dirty_rows.h"
#include "drawing/geometry.h"
#include "drawing/region.h"
#include "drawing/solid_runs.h"

namespace drawing {

// What a screen was last given of a picture, so that it is given next only the pixels that
// differ from it: a move that paints back what was there sends nothing for those pixels.
class TScreenDamage {
public:
    explicit TScreenDamage(const TBitmap& shown) : shown_(shown), dirty_(shown.Width(), shown.Height()), shownRuns_(shown.Height()) {}

    // Where the picture may have changed.
    void Changed(const TRect& rect) { dirty_.Mark(rect); }
    void Changed(const TDirtyRows& rows) { dirty_.Mark(rows); }
    // Where the picture now differs from what was shown, as a few rectangles; from here on
    // those pixels count as shown. Where `known` tells of runs of one colour in the picture,
    // runs of the same colour that were shown there are not compared. A picture of another
    // size is all new.
    std::vector<TRect> TakeChanges(const TBitmap& picture, const TSolidRuns* known = nullptr);

private:
    TBitmap shown_;
    TDirtyRows dirty_;
    TSolidRuns shownRuns_;  // what is known of shown_'s colours
    TRegionBuilder changed_;  // kept, so that its room is not taken again for every change
};

}  // namespace drawing
