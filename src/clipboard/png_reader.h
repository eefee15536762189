#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "drawing/argb_image.h"

namespace clipboard {

// A PNG decoded row by row, keeping only the part that lands in a room of `width` × `height`
// from its top-left corner and reading no further than its last row (an interlaced file has to
// be read through every pass): memory and time follow the part kept, not the image's size.
// Nothing when the file is not a PNG, is damaged or is cut short before that part ends, or when
// `giveUp`, asked at every row, says so.
using TGiveUp = std::function<bool()>;
drawing::TArgbImage ReadPng(std::span<const unsigned char> bytes, int width, int height, const TGiveUp& giveUp = [] { return false; });

}  // namespace clipboard
