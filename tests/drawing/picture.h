#pragma once

#include <initializer_list>
#include <string>

#include <gtest/gtest.h>

#include "drawing/canvas.h"

namespace drawing::testing {

// Colours the pictures are drawn in, so that each pixel tells who painted it.
constexpr TColor kPenColor = 0x0000FF;    // red
constexpr TColor kBrushColor = 0xFF0000;  // blue
constexpr TColor kUntouchedColor = 0x563412;
constexpr TPixel kUntouched = PlainColorToPixel(kUntouchedColor);

// A bitmap filled with kUntouched and a canvas on it, pen and brush in the colours above.
struct TScene {
    TScene(std::int32_t width, std::int32_t height);
    TBitmap Surface;
    TCanvas Canvas{Surface};
};

// One character a pixel: '#' pen, 'o' brush, '.' untouched, '?' anything else; rows end in '\n'.
std::string Picture(const TBitmap& bitmap);

// Compares with an expected picture written by hand. On a mismatch it names the first
// differing pixel and writes both pictures to <test name>.picture.txt.
::testing::AssertionResult SamePicture(const TBitmap& actual, const std::string& expected);

// An image to paste, `width` pixels a row, from its pixels row after row.
TArgbImage ArgbImage(std::int32_t width, std::int32_t height, std::initializer_list<std::uint32_t> pixels);

// A picture of one character throughout.
std::string Uniform(int width, int height, char pixel);

// Strips the leading newline and the indentation of a raw-string picture.
std::string Art(const std::string& raw);

}  // namespace drawing::testing
