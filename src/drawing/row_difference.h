#pragma once

#include <cstdint>
#include <cstring>

#include "drawing/color.h"

namespace drawing {

// Changes closer than this many equal pixels are taken as one run: a rectangle more is dearer
// to send than a few pixels that did not change.
constexpr std::int32_t kMergedGap = 4;

// The first column in [from, to) where rows `a` and `b` differ, or `to`.
inline std::int32_t FirstDifference(const TPixel* a, const TPixel* b, std::int32_t from, std::int32_t to) {
    // Most of a compared row is equal: it is passed over a block at a time.
    constexpr std::int32_t kBlock = 16;
    std::int32_t x = from;
    while (x + kBlock <= to && std::memcmp(a + x, b + x, kBlock * sizeof(TPixel)) == 0) x += kBlock;
    while (x < to && a[x] == b[x]) ++x;
    return x;
}

// Calls run(begin, end) for each run of columns in [left, right) where rows `a` and `b` differ,
// from left to right, each from its first to its last differing pixel; runs apart by fewer than
// kMergedGap equal pixels are one.
template <class Run>
void ForEachDifferingRun(const TPixel* a, const TPixel* b, std::int32_t left, std::int32_t right, Run&& run) {
    std::int32_t x = FirstDifference(a, b, left, right);
    while (x < right) {
        const std::int32_t begin = x;
        std::int32_t end = x + 1;  // after the last difference seen
        for (x = end; x < right && x - end < kMergedGap; ++x)
            if (a[x] != b[x]) end = x + 1;
        run(begin, end);
        x = FirstDifference(a, b, x, right);
    }
}

}  // namespace drawing
