/*
 * Compares the marked spans of a picture with the copy last shown, updates that copy run by run,
 * and returns the changed runs as rectangles.
 */
#include "drawing/screen_damage.h"

#include <cassert>
#include <cstring>

#include "drawing/row_difference.h"

namespace drawing {

std::vector<TRect> TScreenDamage::TakeChanges(const TBitmap& picture) {
    assert(picture.Width() == shown_.Width() && picture.Height() == shown_.Height());
    changed_.Clear();
    const TPixel* const now = picture.Bits();
    TPixel* const shown = shown_.Bits();
    const std::int32_t width = picture.Width();
    dirty_.ForEach([&](std::int32_t y, std::int32_t left, std::int32_t right) {
        // One offset serves both bitmaps, so their widths must match.
        const std::ptrdiff_t row = std::ptrdiff_t(y) * width;
        ForEachDifferingRun(now + row, shown + row, left, right, [&](std::int32_t begin, std::int32_t end) {
            // Differences at columns 3 and 6 arrive as one run [3, 7), equal pixels between them
            // included.
            std::memcpy(shown + row + begin, now + row + begin, std::size_t(end - begin) * sizeof(TPixel));
            changed_.Add(y, begin, end);
        });
    });
    dirty_.Clear();
    return changed_.Rectangles();
}

}  // namespace drawing
