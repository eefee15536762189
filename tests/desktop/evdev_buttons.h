#pragma once

#include <linux/input-event-codes.h>

#include <cstdint>

namespace kreslenie::e2e {

// The evdev button of an X button number (1 left, 2 middle, 3 right); 0 for any other.
inline std::uint32_t EvdevButton(int xButton) {
    switch (xButton) {
        case 1: return BTN_LEFT;
        case 2: return BTN_MIDDLE;
        case 3: return BTN_RIGHT;
        default: return 0;
    }
}

}  // namespace kreslenie::e2e
