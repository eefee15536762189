#pragma once

#include <cstdint>
#include <functional>

namespace drawing {

// A colour as the program's widget library spells it: 0x00BBGGRR, or, with bit 31 set,
// the index of a screen element in the low byte, resolved only when painting.
using TColor = std::uint32_t;

// What the surface stores: 0xFFRRGGBB, opaque, the layout QImage::Format_RGB32 reads as it is.
using TPixel = std::uint32_t;

constexpr TPixel kOpaque = 0xFF000000u;

constexpr TColor kSystemColorFlag = 0x80000000u;
constexpr int kFormColorIndex = 31;
constexpr int kButtonFaceIndex = 15;

// The system colour that stands for screen element `element`.
constexpr TColor SystemColorOf(int element) { return kSystemColorFlag | TColor(element); }

// Gives the current colour (bit 31 clear) of a screen element; the platform supplies it.
using TSystemColorResolver = std::function<TColor(int screenElement)>;

constexpr bool IsSystemColor(TColor color) { return (color & kSystemColorFlag) != 0; }

constexpr TColor RGBToColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return TColor(red) | TColor(green) << 8 | TColor(blue) << 16;
}

// Swaps red and blue; the high byte becomes the opaque alpha.
constexpr TPixel PlainColorToPixel(TColor color) {
    return kOpaque | (color & 0x0000FF) << 16 | (color & 0x00FF00) | (color & 0xFF0000) >> 16;
}

// Resolves system colours through `resolver` (black where there is none).
TPixel ColorToPixel(TColor color, const TSystemColorResolver& resolver);

}  // namespace drawing
