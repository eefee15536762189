#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace program {

// Which way the focus moves through the window's controls.
enum class TFocusDirection { Forward, Backward };

// The control after `from` in the window's focus order, that way, that `usable` accepts,
// wrapping round; from a control not in the order, the first one that way. None when no
// control is usable.
template <class Control, class Usable>
Control* FocusNeighbour(const std::vector<Control*>& order, const Control* from, TFocusDirection direction, Usable usable) {
    const bool forward = direction == TFocusDirection::Forward;
    const auto count = std::ptrdiff_t(order.size());
    if (count == 0) return nullptr;
    const auto found = std::find(order.begin(), order.end(), from);
    std::ptrdiff_t index = found == order.end() ? (forward ? -1 : count) : found - order.begin();
    for (std::ptrdiff_t step = 0; step < count; ++step) {
        index = (index + (forward ? 1 : -1) + count) % count;
        Control* candidate = order[std::size_t(index)];
        if (usable(*candidate)) return candidate;
    }
    return nullptr;
}

}  // namespace program
