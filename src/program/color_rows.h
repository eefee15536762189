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

// What a row's name and the frame round its swatch are drawn in, on a row of the desktop's
// colour `row` whose text colour is `text` (pixels 0xRRGGBB): the desktop's text colour where it
// stands at 4.5 : 1 on the row (WCAG's ratio for text), else black or white, whichever stands out
// more. The frame takes the same, so that a swatch of the row's own colour still shows.
drawing::TPixel LegibleInk(drawing::TPixel row, drawing::TPixel text);

}  // namespace program
