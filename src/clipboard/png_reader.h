#pragma once

#include <functional>
#include <span>

#include "clipboard/read_failure.h"
#include "drawing/argb_image.h"

namespace clipboard {

// Asked while a picture is read: true to give up.
using TGiveUp = std::function<bool()>;

// The widest PNG read: libpng holds rows of it whole, a few times over.
constexpr int kWidestPng = 1 << 19;

// A PNG decoded row by row, keeping only the part that lands in a room of `width` × `height`
// from its top-left corner and reading no further than its last row (an interlaced file has to
// be read through every pass): memory and time follow the part kept and the file's width, not
// its height. Only what makes the pixels is read: ancillary chunks (text, colour profiles, the
// rest) are passed over unread. Empty when the file is not a PNG, is damaged, is cut short
// before that part ends or is wider than kWidestPng, or when `giveUp`, asked as its bytes are
// read and at every row, says so; `failure`, where given, is told CutShort or TooLarge where
// that is why.
drawing::TArgbImage ReadPng(std::span<const unsigned char> bytes, int width, int height, const TGiveUp& giveUp = [] { return false; },
                            TFailure* failure = nullptr);

}  // namespace clipboard
