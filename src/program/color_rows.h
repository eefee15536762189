#pragma once

#include <array>

#include "drawing/color.h"

namespace program {

struct TColorRow {
    const char* Name;
    drawing::TColor Value;
};

// A colour list's rows: the sixteen standard colours, four extended ones, then the screen
// elements in the list's own order (not by index).
extern const std::array<TColorRow, 51> kColorRows;

}  // namespace program
