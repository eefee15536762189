#pragma once

#include "drawing/color_names.h"

namespace drawing {

enum TFPBrushStyle {
    bsSolid = 0,
    bsClear = 1,
    bsHorizontal = 2,
    bsVertical = 3,
    bsFDiagonal = 4,
    bsBDiagonal = 5,
    bsCross = 6,
    bsDiagCross = 7,
};

// Solid, copy mode, round ends and joins: the only kind of pen the program uses.
struct TPen {
    TColor Color = clBlack;
    std::int32_t Width = 1;
    bool operator==(const TPen&) const = default;
};

struct TBrush {
    TColor Color = clWhite;
    TFPBrushStyle Style = bsSolid;
    bool operator==(const TBrush&) const = default;
};

}  // namespace drawing
