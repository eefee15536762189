#pragma once

#include <span>

#include "clipboard/png_reader.h"
#include "drawing/argb_image.h"

namespace clipboard {

// A device-independent bitmap as the Windows clipboard holds it (CF_DIB, CF_DIBV5: the header,
// its colour masks and palette, then the rows, with no file header), decoded only as far as it
// lands in a room of `width` × `height` from its top-left corner. 1, 4 and 8 bits a pixel with
// a palette, 4 and 8 run-length encoded too, 16 and 32 with masks or the default ones, 24 as they
// come; alpha only where a mask names it. Empty when the bytes are no such bitmap, are compressed
// otherwise (JPEG, PNG), are cut short of their rows, or when `giveUp`, asked at every row, says
// so; `failure`, where given, is told CutShort where that is why.
drawing::TArgbImage ReadDib(std::span<const unsigned char> bytes, int width, int height, const TGiveUp& giveUp = [] { return false; },
                            TFailure* failure = nullptr);

// The same bitmap as a BMP file holds it: its file header first, and its rows where that says.
// Empty as ReadDib is, and when the file header is none or points before the palette's end.
drawing::TArgbImage ReadBmp(std::span<const unsigned char> bytes, int width, int height, const TGiveUp& giveUp = [] { return false; },
                            TFailure* failure = nullptr);

}  // namespace clipboard
