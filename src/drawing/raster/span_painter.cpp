#include "drawing/raster/span_painter.h"

#include <algorithm>

#include "drawing/raster/hatch.h"

namespace drawing::raster {

void TSpanPainter::Fill(std::int64_t y, std::int64_t xBegin, std::int64_t xEnd) {
    if (y < 0 || y >= target_.Height()) return;
    const auto left = std::int32_t(std::max<std::int64_t>(xBegin, 0));
    const auto right = std::int32_t(std::min<std::int64_t>(xEnd, target_.Width()));
    const std::uint8_t mask = HatchRowMask(style_, y);
    if (left >= right || mask == 0) return;

    auto row = target_.Row(std::int32_t(y));
    if (mask == 0xFF) {
        std::fill(row.begin() + left, row.begin() + right, pixel_);
    } else {
        for (int phase = 0; phase < 8; ++phase) {
            if ((mask >> phase & 1) == 0) continue;
            for (std::int32_t x = left + ((phase - left) & 7); x < right; x += 8) row[x] = pixel_;
        }
    }
    const auto row32 = std::int32_t(y);
    touched_ = touched_.United({left, row32, right, row32 + 1});
}

}  // namespace drawing::raster
