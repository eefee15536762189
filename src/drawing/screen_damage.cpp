#include "drawing/screen_damage.h"

#include <algorithm>

#include "drawing/region.h"
#include "drawing/row_difference.h"

namespace drawing {

std::vector<TRect> TScreenDamage::TakeChanges(const TBitmap& picture) {
    if (!dirty_.Fits(picture)) {
        shown_ = picture;
        dirty_.Resize(picture.Width(), picture.Height());
        return picture.Empty() ? std::vector<TRect>{} : std::vector<TRect>{picture.Bounds()};
    }
    TRegionBuilder changed;
    dirty_.ForEach([&](std::int32_t y, std::int32_t left, std::int32_t right) {
        const TPixel* now = picture.Row(y).data();
        TPixel* shown = shown_.Row(y).data();
        ForEachDifferingRun(now, shown, left, right, [&](std::int32_t begin, std::int32_t end) {
            std::copy(now + begin, now + end, shown + begin);
            changed.Add(y, begin, end);
        });
    });
    dirty_.Clear();
    return changed.Rectangles();
}

}  // namespace drawing
