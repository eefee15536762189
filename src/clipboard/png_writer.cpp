/*
 * Encodes a bitmap as PNG in memory through libpng's simplified API, running the encoder twice:
 * once to measure, once to write.
 */
#include "clipboard/png_writer.h"

#include <png.h>

namespace clipboard {

// The surface's pixels are 0xFFRRGGBB, which libpng reads as BGRA bytes.
std::string WritePng(const drawing::TBitmap& bitmap) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(bitmap.Width());
    image.height = png_uint_32(bitmap.Height());
    image.format = PNG_FORMAT_BGRA;
    const png_int_32 stride = png_int_32(bitmap.Width()) * 4;
    png_alloc_size_t size = 0;
    // With a null buffer libpng only sets size, which the second call takes as the room it may
    // fill.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, bitmap.Bits(), stride, nullptr)) return {};
    std::string file(size, '\0');
    if (!png_image_write_to_memory(&image, file.data(), &size, 0, bitmap.Bits(), stride, nullptr)) return {};
    file.resize(size);
    return file;
}

}  // namespace clipboard
