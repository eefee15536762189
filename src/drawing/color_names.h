/*
 * Compile-time colour constants in two forms: plain values, with blue in the highest of three
 * bytes and red in the lowest, and system values, which hold only a flag and an element index. A
 * system one has to go through ColorToPixel with a resolver, since PlainColorToPixel would take
 * its index for an amount of red.
 */
#pragma once

#include "drawing/color.h"

namespace drawing {

// The colours by the names the program's widget library gives them, each defined once here:
// the sixteen standard colours, four extended ones, and the screen elements by their index.
constexpr TColor clBlack = 0x000000, clMaroon = 0x000080, clGreen = 0x008000, clOlive = 0x008080;
constexpr TColor clNavy = 0x800000, clPurple = 0x800080, clTeal = 0x808000, clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0, clRed = 0x0000FF, clLime = 0x00FF00, clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000, clFuchsia = 0xFF00FF, clAqua = 0xFFFF00, clWhite = 0xFFFFFF;
// The byte order is the reverse of a pixel's: clSkyBlue, 0xF0CAA6, is painted as 0xFFA6CAF0.
constexpr TColor clMoneyGreen = 0xC0DCC0, clSkyBlue = 0xF0CAA6, clCream = 0xF0FBFF, clMedGray = 0xA4A0A0;

constexpr TColor clScrollBar = SystemColorOf(0x00), clBackground = SystemColorOf(0x01);
constexpr TColor clActiveCaption = SystemColorOf(0x02), clInactiveCaption = SystemColorOf(0x03);
constexpr TColor clMenu = SystemColorOf(0x04), clWindow = SystemColorOf(0x05), clWindowFrame = SystemColorOf(0x06);
constexpr TColor clMenuText = SystemColorOf(0x07), clWindowText = SystemColorOf(0x08), clCaptionText = SystemColorOf(0x09);
constexpr TColor clActiveBorder = SystemColorOf(0x0A), clInactiveBorder = SystemColorOf(0x0B);
constexpr TColor clAppWorkspace = SystemColorOf(0x0C), clHighlight = SystemColorOf(0x0D), clHighlightText = SystemColorOf(0x0E);
constexpr TColor clBtnFace = SystemColorOf(0x0F), clBtnShadow = SystemColorOf(0x10), clGrayText = SystemColorOf(0x11);
constexpr TColor clBtnText = SystemColorOf(0x12), clInactiveCaptionText = SystemColorOf(0x13);
constexpr TColor clBtnHighlight = SystemColorOf(0x14), cl3DDkShadow = SystemColorOf(0x15), cl3DLight = SystemColorOf(0x16);
// Index 0x19 has no name here, so the values step from 0x18 to 0x1A.
constexpr TColor clInfoText = SystemColorOf(0x17), clInfoBk = SystemColorOf(0x18), clHotLight = SystemColorOf(0x1A);
constexpr TColor clGradientActiveCaption = SystemColorOf(0x1B), clGradientInactiveCaption = SystemColorOf(0x1C);
// clForm's index is kFormColorIndex, which ColorToPixel replaces by that of clBtnFace: both paint
// alike, yet the two constants compare unequal.
constexpr TColor clMenuHighlight = SystemColorOf(0x1D), clMenuBar = SystemColorOf(0x1E), clForm = SystemColorOf(0x1F);

}  // namespace drawing
