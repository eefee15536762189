#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <stop_token>
#include <utility>

namespace clipboard {

using TClock = std::chrono::steady_clock;

// A paste gives up this long after its key, or when the owner offers more than kPasteCap bytes.
constexpr std::chrono::seconds kPasteDeadline{3};
constexpr std::size_t kPasteCap = std::size_t(128) << 20;

// The longest a wait goes without looking at the limits again.
constexpr std::chrono::milliseconds kLimitCheck(50);

// What bounds a paste's reading and decoding: its deadline, the most bytes an owner may offer,
// and the window's wish that it stop (when it closes).
struct TReadLimits {
    TClock::time_point Deadline;
    std::size_t Cap;
    std::stop_token Stop;
    bool Over() const { return Stop.stop_requested() || TClock::now() > Deadline; }
    // How many milliseconds a wait for an owner may go now before it looks again; 0 once the
    // deadline has come or the window wants the paste to stop.
    int WaitMilliseconds() const {
        if (Stop.stop_requested()) return 0;
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(Deadline - TClock::now());
        return int(std::clamp(left, std::chrono::milliseconds(0), kLimitCheck).count());
    }
};

// A paste's deadline, made once, at its key, by the paste's rules.
inline TClock::time_point PasteDeadline(TClock::time_point asked) { return asked + kPasteDeadline; }
// The limits of a paste whose deadline the rules handed over, for whatever reads.
inline TReadLimits PasteLimits(TClock::time_point deadline, std::stop_token stop = {}) { return {deadline, kPasteCap, std::move(stop)}; }

}  // namespace clipboard
