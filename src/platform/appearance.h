#pragma once

#include <QPalette>
#include <QString>
#include <QWidget>

#include "drawing/color.h"
#include "program/layout.h"

namespace platform {

using program::TFontDescription;

// The font and text colour for a control and everything inside it that does not set its own.
void ApplyFont(QWidget& widget, const TFontDescription& font);
// The colour a control paints its face or background in.
void ApplyBackground(QWidget& widget, drawing::TColor color);
// Where a control's own text colour (the screen's window text, say) would be hard to read on its
// own background, black or white, whichever reads better, takes its place.
void KeepLegible(QWidget& widget);
// Qt's own light colours for every role, set on the window, so that its controls, which carry the
// window's fixed colours, keep faces that suit them whatever scheme the desktop has (the colour
// lists' rows still show the desktop's, as system colours).
void ApplyLightFaces(QWidget& window);
// A dark palette in the manner of GNOME's own dark scheme, every role of every group set: the
// system colours where the desktop prefers dark and Qt cannot tell.
QPalette DarkPalette();

}  // namespace platform
