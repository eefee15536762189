/*
 * Writes one value to consecutive pixels, with an AVX2 or default build picked at run time.
 */
#include "drawing/raster/span_painter.h"

namespace drawing::raster {

__attribute__((target_clones("avx2", "default"))) void FillPixels(TPixel* pixels, std::size_t count, TPixel pixel) {
    for (std::size_t i = 0; i < count; ++i) pixels[i] = pixel;
}

}  // namespace drawing::raster
