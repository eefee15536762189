#pragma once

#include <QString>
#include <QWidget>

#include "drawing/color.h"

namespace platform {

// A font as the layout gives it: the height is in pixels, the colour that of the text.
struct TFontDescription {
    const char* Name;
    int Height;
    drawing::TColor Color;
    bool Bold;
};

// The font and text colour for a control and everything inside it that does not set its own.
void ApplyFont(QWidget& widget, const TFontDescription& font);
// The colour a control paints its face or background in.
void ApplyBackground(QWidget& widget, drawing::TColor color);

}  // namespace platform
