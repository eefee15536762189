#pragma once

#include <chrono>
#include <cstddef>
#include <span>
#include <stop_token>
#include <string>

#include <QByteArray>

namespace clipboard {

struct TSelection {
    int TypeIndex = -1;  // into the types asked for; -1 when nothing came
    QByteArray Bytes;
};

// Reads the X CLIPBOARD selection through a connection of its own to `display`, so that an owner
// that is slow, silent or lying holds up nobody but this call: the owner's types are asked for
// once, the first of `types` it offers is asked for once, transfers in pieces (INCR) are taken,
// and it gives up at `deadline`, past `cap` bytes, or when `stop` is requested.
TSelection ReadClipboardSelection(const std::string& display, std::span<const char* const> types,
                                  std::chrono::steady_clock::time_point deadline, std::size_t cap, std::stop_token stop);

}  // namespace clipboard
