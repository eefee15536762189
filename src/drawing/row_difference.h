#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "drawing/color.h"

namespace drawing {

namespace row_detail {

// Four pixels as one vector of two words (GCC's and Clang's vector extension), read unaligned:
// a register of SSE2, which every x86-64 processor has; AVX2 takes two at a time.
using TFour = std::uint64_t __attribute__((vector_size(16)));

inline TFour Load(const TPixel* pixels) {
    TFour four;
    std::memcpy(&four, pixels, sizeof four);
    return four;
}

inline bool Any(TFour bits) { return (bits[0] | bits[1]) != 0; }

// A stride of equal pixels is passed over at once; a run goes on while each next block holds
// a difference, and ends at a gap of equal ones.
constexpr std::int32_t kStride = 32, kBlock = 8, kGap = 4;

// Whether `Count` pixels from `a` differ from as many from `b`.
template <std::int32_t Count>
bool Differ(const TPixel* a, const TPixel* b) {
    TFour differences = Load(a) ^ Load(b);
    for (std::int32_t i = 4; i < Count; i += 4) differences |= Load(a + i) ^ Load(b + i);
    return Any(differences);
}

// Whether any of `Count` pixels from `a` differs from each of `four`.
template <std::int32_t Count>
bool AnyOtherThan(const TPixel* a, TFour four) {
    TFour differences = Load(a) ^ four;
    for (std::int32_t i = 4; i < Count; i += 4) differences |= Load(a + i) ^ four;
    return Any(differences);
}

inline std::int32_t FirstDifference(const TPixel* a, const TPixel* b, std::int32_t from, std::int32_t to) {
    std::int32_t x = from;
    while (x + kStride <= to && !Differ<kStride>(a + x, b + x)) x += kStride;
    while (x + kBlock <= to && !Differ<kBlock>(a + x, b + x)) x += kBlock;
    while (x < to && a[x] == b[x]) ++x;
    return x;
}

inline std::int32_t EndOfDifferences(const TPixel* a, const TPixel* b, std::int32_t from, std::int32_t to) {
    std::int32_t x = from + 1;
    while (x + kGap <= to && Differ<kGap>(a + x, b + x)) x += kGap;
    // A gap that holds a difference may hold equal pixels after it; the run stops there.
    std::int32_t end = x + kGap <= to ? x : to;
    while (end > from + 1 && a[end - 1] == b[end - 1]) --end;
    return end;
}

inline std::int32_t EndOfRun(const TPixel* row, std::int32_t from, std::int32_t to) {
    const TPixel pixel = row[from];
    const std::uint64_t two = pixel | std::uint64_t(pixel) << 32;
    const TFour four = {two, two};
    std::int32_t x = from + 1;
    while (x + kStride <= to && !AnyOtherThan<kStride>(row + x, four)) x += kStride;
    while (x + kBlock <= to && !AnyOtherThan<kBlock>(row + x, four)) x += kBlock;
    while (x < to && row[x] == pixel) ++x;
    return x;
}

// Ranges up to this long are compared in place: a call would cost more than the compares.
constexpr std::int32_t kShortRange = 32;

}  // namespace row_detail

// The first column in [from, to) where rows `a` and `b` differ, or `to`.
std::int32_t FirstDifference(const TPixel* a, const TPixel* b, std::int32_t from, std::int32_t to);
// Where the run of differences that starts at `from` ends: at the first four equal pixels after
// it, cut back to its last difference; `to` at the latest.
std::int32_t EndOfDifferences(const TPixel* a, const TPixel* b, std::int32_t from, std::int32_t to);
// Where the run of pixels like row[from] that starts at `from` ends: the first column after it
// in [from, to) that holds another, or `to`.
std::int32_t EndOfRun(const TPixel* row, std::int32_t from, std::int32_t to);

// Calls run(begin, end) for each run of columns in [left, right) where rows `a` and `b`
// differ, from left to right, each from its first to its last differing pixel. Unchanged
// pixels between changes closer than four lie inside one run.
template <class Run>
void ForEachDifferingRun(const TPixel* a, const TPixel* b, std::int32_t left, std::int32_t right, Run&& run) {
    const bool inPlace = right - left <= row_detail::kShortRange;
    const auto first = [&](std::int32_t from) {
        return inPlace ? row_detail::FirstDifference(a, b, from, right) : FirstDifference(a, b, from, right);
    };
    for (std::int32_t x = first(left); x < right;) {
        const std::int32_t end = inPlace ? row_detail::EndOfDifferences(a, b, x, right) : EndOfDifferences(a, b, x, right);
        run(x, end);
        x = first(end);
    }
}

}  // namespace drawing
