/*
 * Turns a picture, given as a function of x and y, into a PNG in a string by way of libpng. Png
 * fixes the form and any palette, writes the header, then has PackRow fill one reused row buffer
 * that libpng compresses. The encoded bytes arrive through AppendBytes as libpng produces them.
 */
#include "png_writer.h"

#include <algorithm>
#include <vector>

namespace kreslenie::testing {

namespace {

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

bool Same(const TRgba& a, const TRgba& b) { return a.R == b.R && a.G == b.G && a.B == b.B && a.A == b.A; }

// One row of `pixels` in the PNG's own layout.
void PackRow(const TPixels& pixels, int y, int width, const TPngForm& form, const std::vector<TRgba>& palette, std::vector<png_byte>& row) {
    // Needed for 1-bit grey, which only sets bits and would keep white ones from the row before.
    std::fill(row.begin(), row.end(), 0);
    for (int x = 0; x < width; ++x) {
        const TRgba c = pixels(x, y);
        if (form.ColorType == PNG_COLOR_TYPE_GRAY && form.Depth == 1) {
            // The leftmost pixel is the highest bit: x = 10 sets 0x20 in byte 1.
            if (c.R) row[std::size_t(x / 8)] |= png_byte(0x80 >> (x % 8));
        } else if (form.ColorType == PNG_COLOR_TYPE_PALETTE) {
            // The index is the colour's place in the palette, one byte each, so a palette form
            // needs a depth of 8. A colour missing from the first row would get an index past the
            // end.
            row[std::size_t(x)] = png_byte(std::find_if(palette.begin(), palette.end(), [&](const TRgba& p) { return Same(p, c); }) - palette.begin());
        } else {
            const int channels = form.ColorType == PNG_COLOR_TYPE_RGB_ALPHA ? 4 : 3;
            const int values[] = {c.R, c.G, c.B, c.A};
            for (int k = 0; k < channels; ++k) {
                const std::size_t at = std::size_t(x * channels + k);
                if (form.Depth == 16) {
                    // High byte first; 200 × 257 is 0xC8C8, and 255 becomes the full 65535.
                    row[at * 2] = png_byte(values[k] * 257 >> 8);
                    row[at * 2 + 1] = png_byte(values[k] * 257);
                } else {
                    row[at] = png_byte(values[k]);
                }
            }
        }
    }
}

}  // namespace

// The pictures are the tests' own, so libpng has no error to report but a bug, and without a
// jump buffer set it aborts on one.
std::string Png(int width, int height, const TPixels& pixels, TPngForm form, int period) {
    std::string file;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::vector<TRgba> palette;
    // Room for the widest form, four channels of 16 bits.
    std::vector<png_byte> row(std::size_t(width) * 8 + 1);
    png_set_write_fn(png, &file, AppendBytes, nullptr);
    png_set_user_limits(png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);  // the sizes a reader must take
    png_set_compression_level(png, 1);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), form.Depth, form.ColorType,
                 form.Interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (form.ColorType == PNG_COLOR_TYPE_PALETTE) {
        // Collects distinct colours in order of appearance; PNG allows at most 256.
        for (int x = 0; x < width; ++x)
            if (std::none_of(palette.begin(), palette.end(), [&](const TRgba& c) { return Same(c, pixels(x, 0)); })) palette.push_back(pixels(x, 0));
        std::vector<png_color> entries;
        std::vector<png_byte> alphas;
        for (const TRgba& c : palette) {
            entries.push_back({png_byte(c.R), png_byte(c.G), png_byte(c.B)});
            alphas.push_back(png_byte(c.A));
        }
        png_set_PLTE(png, info, entries.data(), int(entries.size()));
        // Entry k of the alphas belongs to entry k of the colours.
        png_set_tRNS(png, info, alphas.data(), int(alphas.size()), nullptr);
    }
    png_write_info(png, info);
    // Gives 7 passes for an interlaced file, else 1. Each pass takes every full row, and libpng
    // picks the pixels it needs.
    const int passes = png_set_interlace_handling(png);
    for (int pass = 0; pass < passes; ++pass)
        for (int y = 0; y < height; ++y) {
            // With a period of 4, rows 0, 4, 8 are packed and the others resend the buffer. An
            // interlaced file packs each row in each pass. The period must be at least 1.
            if (y % period == 0 || passes > 1) PackRow(pixels, y, width, form, palette, row);
            png_write_row(png, row.data());
        }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return file;
}

}  // namespace kreslenie::testing
