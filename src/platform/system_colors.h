#pragma once

#include <QColor>

#include "drawing/color.h"

namespace platform {

// The current colour of a screen element, taken from the application's palette.
drawing::TColor SystemColor(int screenElement);
drawing::TColor ToTColor(const QColor& color);
// Any TColor, system colours resolved, as Qt paints it.
QColor ToQColor(drawing::TColor color);

}  // namespace platform
