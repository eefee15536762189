#pragma once

#include <png.h>

#include <functional>
#include <string>

namespace kreslenie::testing {

// A colour as a test writes it, channel by channel.
struct TRgba {
    int R, G, B, A = 255;
};
using TPixels = std::function<TRgba(int x, int y)>;

// How the file stores its pixels: 16 bits write each channel as value × 257, a palette takes
// the colours of the first row, 1-bit grey writes a pixel's red as black or white.
struct TPngForm {
    int ColorType = PNG_COLOR_TYPE_RGB_ALPHA;
    int Depth = 8;
    bool Interlaced = false;
};

// A PNG written row by row through libpng, which writes the forms Qt cannot (16 bits, palettes
// with transparency, interlacing) and sizes no QImage would hold. `period` rows in a row share
// the pixels of the first, so that a tall picture is computed once per period.
std::string Png(int width, int height, const TPixels& pixels, TPngForm form = {}, int period = 1);

}  // namespace kreslenie::testing
