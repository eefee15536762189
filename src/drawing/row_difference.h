#pragma once

#include <cstdint>

#include "drawing/color.h"

namespace drawing {

// The first column in [from, to) where rows `a` and `b` differ, or `to`.
std::int32_t FirstDifference(const TPixel* a, const TPixel* b, std::int32_t from, std::int32_t to);
// Where the run of differences that starts at `from` ends: at the first four equal pixels after
// it, cut back to its last difference; `to` at the latest.
std::int32_t EndOfDifferences(const TPixel* a, const TPixel* b, std::int32_t from, std::int32_t to);

// Calls run(begin, end) for each run of columns in [left, right) where rows `a` and `b`
// differ, from left to right, each from its first to its last differing pixel. Unchanged
// pixels between changes closer than four lie inside one run.
template <class Run>
void ForEachDifferingRun(const TPixel* a, const TPixel* b, std::int32_t left, std::int32_t right, Run&& run) {
    for (std::int32_t x = FirstDifference(a, b, left, right); x < right;) {
        const std::int32_t end = EndOfDifferences(a, b, x, right);
        run(x, end);
        x = FirstDifference(a, b, end, right);
    }
}

}  // namespace drawing
