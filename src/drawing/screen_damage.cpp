#include "drawing/screen_damage.h"

#include <algorithm>

#include "drawing/row_difference.h"

namespace drawing {

std::vector<TRect> TScreenDamage::TakeChanges(const TBitmap& picture, const TSolidRuns* known) {
    if (known != nullptr && known->Height() != picture.Height()) known = nullptr;
    if (!dirty_.Fits(picture)) {
        shown_ = picture;
        dirty_.Resize(picture.Width(), picture.Height());
        shownRuns_ = known != nullptr ? *known : TSolidRuns(picture.Height());
        return picture.Empty() ? std::vector<TRect>{} : std::vector<TRect>{picture.Bounds()};
    }
    TRegionBuilder& changed = changed_;
    changed.Clear();
    const TSolidRuns::TRowRuns unknown;
    // Taken once: a bitmap asked for each row checks for a copy still owed and, to be changed,
    // marks itself changed each time.
    const TPixel* const picturePixels = picture.Bits();
    TPixel* const shownPixels = shown_.BitsToChange();
    dirty_.ForEach([&](std::int32_t y, std::int32_t left, std::int32_t right) {
        const TPixel* now = picturePixels + std::ptrdiff_t(y) * picture.Width();
        TPixel* shown = shownPixels + std::ptrdiff_t(y) * picture.Width();
        const auto take = [&](std::int32_t begin, std::int32_t end) {
            CopyPixels(shown + begin, now + begin, std::size_t(end - begin));
            changed.Add(y, begin, end);
        };
        const auto compare = [&](std::int32_t from, std::int32_t to, bool differ) {
            if (differ) take(from, to);
            else ForEachDifferingRun(now, shown, from, to, take);
        };
        const TSolidRuns::TRowRuns& runs = known != nullptr ? known->Row(y) : unknown;
        ForEachPartNotKnownEqual(runs, shownRuns_.Row(y), left, right, compare);
        // The picture changed nowhere else, so the shown row now equals the picture's.
        shownRuns_.Copied(y, runs);
    });
    dirty_.Clear();
    return changed.Rectangles();
}

}  // namespace drawing
