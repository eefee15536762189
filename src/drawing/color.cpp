#include "drawing/color.h"

namespace drawing {

TPixel ColorToPixel(TColor color, const TSystemColorResolver& resolver) {
    if (!IsSystemColor(color)) return PlainColorToPixel(color);
    int element = int(color & 0xFF);
    // The form colour has no screen element of its own: it is the button face.
    if (element == kFormColorIndex) element = kButtonFaceIndex;
    return PlainColorToPixel(resolver ? resolver(element) & ~kSystemColorFlag : 0);
}

}  // namespace drawing
