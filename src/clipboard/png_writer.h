#pragma once

#include <string>

#include "drawing/bitmap.h"

namespace clipboard {

// The bitmap as a PNG file, for a copy to another program; empty if libpng cannot make one.
std::string WritePng(const drawing::TBitmap& bitmap);

}  // namespace clipboard
