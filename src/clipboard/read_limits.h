#pragma once

#include <chrono>
#include <cstddef>
#include <stop_token>

namespace clipboard {

using TClock = std::chrono::steady_clock;

// What bounds a paste's reading and decoding: its deadline, the most bytes an owner may offer,
// and the window's wish that it stop (when it closes).
struct TReadLimits {
    TClock::time_point Deadline;
    std::size_t Cap;
    std::stop_token Stop;
    bool Over() const { return Stop.stop_requested() || TClock::now() > Deadline; }
};

// The longest a wait goes without looking at the limits again.
constexpr std::chrono::milliseconds kLimitCheck(50);

}  // namespace clipboard
