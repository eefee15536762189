#pragma once

#include <span>
#include <string>

#include "clipboard/read_limits.h"
#include "clipboard/selection.h"

namespace clipboard {

// Reads the X CLIPBOARD selection of `display` through a connection of its own, so that an
// owner that is slow, silent or lying holds up nobody but this call: the owner's types are asked
// for once, the first of `types` it offers is asked for once, transfers in pieces (INCR) are
// taken, and it gives up at the limits, past their cap (asking no byte of a value that says it is
// larger), or as soon as the clipboard changes owner or its owner goes.
TSelection ReadXClipboard(const std::string& display, std::span<const char* const> types, const TReadLimits& limits);

}  // namespace clipboard
