#pragma once

#include <cstdint>

#include "drawing/pen_brush.h"

namespace drawing::raster {

// The pixels of row `y` that a brush style paints, as a mask over x mod 8 (bit k: x ≡ k).
// The 8 × 8 grid is anchored to the surface origin, so shapes drawn side by side line up.
constexpr std::uint8_t HatchRowMask(TFPBrushStyle style, std::int64_t y) {
    const int row = int(y & 7);
    const std::uint8_t horizontal = row == 0 ? 0xFF : 0x00;
    const std::uint8_t vertical = 0x01;
    const std::uint8_t falling = std::uint8_t(1u << row);            // x ≡ y: "\"
    const std::uint8_t rising = std::uint8_t(1u << ((8 - row) & 7));  // x ≡ -y: "/"
    switch (style) {
        case bsSolid: return 0xFF;
        case bsClear: return 0x00;
        case bsHorizontal: return horizontal;
        case bsVertical: return vertical;
        case bsFDiagonal: return falling;
        case bsBDiagonal: return rising;
        case bsCross: return horizontal | vertical;
        case bsDiagCross: return falling | rising;
    }
    return 0x00;
}

}  // namespace drawing::raster
