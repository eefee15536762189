/*
 * Holds the table of named colours that a colour list shows and picks a readable ink for a row.
 * The ink is chosen by contrast ratio: each colour is reduced to a luminance, two luminances give
 * a ratio, and the desktop's text colour gives way to black or white when its ratio is too low.
 */
#include "program/color_rows.h"

#include <algorithm>
#include <cmath>

#include "drawing/color_names.h"

namespace program {

namespace {

// WCAG's relative luminance of an sRGB colour, and the contrast ratio of two.
double Luminance(drawing::TPixel pixel) {
    const auto linear = [](std::uint32_t channel) {
        const double c = channel / 255.0;
        // The curve is a straight line near black and a power above it: channels 0 to 10 take the
        // line, since 10 / 255 is about 0.039, and 11 upwards the power.
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    // The weights add up to 1, so black gives 0 and white 1.
    return 0.2126 * linear(pixel >> 16 & 0xFF) + 0.7152 * linear(pixel >> 8 & 0xFF) + 0.0722 * linear(pixel & 0xFF);
}

double Contrast(drawing::TPixel a, drawing::TPixel b) {
    const double first = Luminance(a), second = Luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. The ratio
    // runs from 1 for equal colours to 1.05 / 0.05 = 21 for black on white.
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

}  // namespace

drawing::TPixel LegibleInk(drawing::TPixel row, drawing::TPixel text) {
    constexpr drawing::TPixel black = 0x000000, white = 0xFFFFFF;
    if (Contrast(row, text) >= 4.5) return text;
    // White text on a 0x808080 row reaches only about 3.9, so it is replaced: black stands at
    // about 5.3 there and wins. A tie goes to black.
    return Contrast(row, black) >= Contrast(row, white) ? black : white;
}

// Each row shows the name its colour is defined by, so that the two cannot part.
#define KRESLENIE_ROW(name) TColorRow{#name, drawing::name}

// The size is written out here and in the header, and both must change with the number of rows: a
// row too many does not compile, while one too few leaves an entry with a null name.
const std::array<TColorRow, 51> kColorRows{{
    KRESLENIE_ROW(clBlack), KRESLENIE_ROW(clMaroon), KRESLENIE_ROW(clGreen), KRESLENIE_ROW(clOlive),
    KRESLENIE_ROW(clNavy), KRESLENIE_ROW(clPurple), KRESLENIE_ROW(clTeal), KRESLENIE_ROW(clGray),
    KRESLENIE_ROW(clSilver), KRESLENIE_ROW(clRed), KRESLENIE_ROW(clLime), KRESLENIE_ROW(clYellow),
    KRESLENIE_ROW(clBlue), KRESLENIE_ROW(clFuchsia), KRESLENIE_ROW(clAqua), KRESLENIE_ROW(clWhite),
    KRESLENIE_ROW(clMoneyGreen), KRESLENIE_ROW(clSkyBlue), KRESLENIE_ROW(clCream),
    KRESLENIE_ROW(clMedGray), KRESLENIE_ROW(clScrollBar), KRESLENIE_ROW(clBackground),
    KRESLENIE_ROW(clActiveCaption), KRESLENIE_ROW(clInactiveCaption), KRESLENIE_ROW(clMenu),
    KRESLENIE_ROW(clMenuBar), KRESLENIE_ROW(clMenuHighlight), KRESLENIE_ROW(clMenuText),
    KRESLENIE_ROW(clWindow), KRESLENIE_ROW(clWindowFrame), KRESLENIE_ROW(clWindowText),
    KRESLENIE_ROW(clCaptionText), KRESLENIE_ROW(clActiveBorder), KRESLENIE_ROW(clInactiveBorder),
    KRESLENIE_ROW(clAppWorkspace), KRESLENIE_ROW(clHighlight), KRESLENIE_ROW(clHighlightText),
    KRESLENIE_ROW(clBtnFace), KRESLENIE_ROW(clBtnShadow), KRESLENIE_ROW(clGrayText),
    KRESLENIE_ROW(clBtnText), KRESLENIE_ROW(clInactiveCaptionText), KRESLENIE_ROW(clBtnHighlight),
    KRESLENIE_ROW(cl3DDkShadow), KRESLENIE_ROW(cl3DLight), KRESLENIE_ROW(clInfoText),
    KRESLENIE_ROW(clInfoBk), KRESLENIE_ROW(clHotLight), KRESLENIE_ROW(clGradientActiveCaption),
    KRESLENIE_ROW(clGradientInactiveCaption), KRESLENIE_ROW(clForm),
}};

#undef KRESLENIE_ROW

}  // namespace program
