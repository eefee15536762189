#pragma once

#include <span>

#include "clipboard/png_reader.h"
#include "drawing/argb_image.h"

namespace clipboard {

// A GIF's first frame as it shows on the file's screen, only as far as that lands in a room of
// `width` × `height` from its top-left corner: what the frame leaves uncovered, and its
// transparent colour, are transparent. Rows are decoded no further than the last that lands (an
// interlaced file's passes are read through), and nothing is kept but the part that lands.
// Empty when the bytes are no GIF, hold no frame, are damaged or cut short before that part
// ends, or when `giveUp`, asked as the frame's data is read, says so; `failure`, where given, is
// told CutShort where that is why.
drawing::TArgbImage ReadGif(std::span<const unsigned char> bytes, int width, int height, const TGiveUp& giveUp = [] { return false; },
                            TFailure* failure = nullptr);

}  // namespace clipboard
