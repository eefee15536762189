#pragma once

#include <span>

#include "clipboard/png_reader.h"
#include "drawing/argb_image.h"

namespace clipboard {

// A JPEG decoded only as far as it lands in a room of `width` × `height` from its top-left
// corner: the rows above the room's bottom, and of them the columns the room takes (to the edge
// of their blocks). A frame whose decoding would hold more than kDecodeBound bytes (a
// progressive one keeps every coefficient of the whole picture until its last scan) is refused
// before any of it is taken. Empty when the file is not a JPEG, is damaged or cut short, or
// when `giveUp`, asked as its bytes are read, at every row of blocks of every scan and at every
// row, says so; `failure`, where given, is told CutShort or TooLarge where that is why.
drawing::TArgbImage ReadJpeg(std::span<const unsigned char> bytes, int width, int height, const TGiveUp& giveUp = [] { return false; },
                             TFailure* failure = nullptr);

}  // namespace clipboard
