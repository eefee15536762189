#pragma once

#include <array>
#include <cstddef>

namespace drawing {

// Moves items [from, count) of a short list kept in an array to start at `to`, in place, and
// returns the list's new length. A loop: for the few items a row keeps, a call to memmove would
// cost more than the moves.
template <class Item, std::size_t Size>
std::size_t MoveTail(std::array<Item, Size>& items, std::size_t count, std::size_t from, std::size_t to) {
    if (to > from)
        for (std::size_t i = count; i-- > from;) items[i + (to - from)] = items[i];
    else if (to < from)
        for (std::size_t i = from; i < count; ++i) items[i - (from - to)] = items[i];
    return count + to - from;
}

}  // namespace drawing
