#include "drawing/row_difference.h"

#include <cstring>

namespace drawing {

namespace {

// Four pixels as one vector of two words (GCC's and Clang's vector extension), read unaligned:
// a register of SSE2, which every x86-64 processor has; AVX2 takes two at a time.
using TFour = std::uint64_t __attribute__((vector_size(16)));

TFour Differences(const TPixel* a, const TPixel* b) {
    TFour x, y;
    std::memcpy(&x, a, sizeof x);
    std::memcpy(&y, b, sizeof y);
    return x ^ y;
}

bool Any(TFour bits) { return (bits[0] | bits[1]) != 0; }

// A stride of equal pixels is passed over at once; a run goes on while each next block holds
// a difference, and ends at a gap of equal ones.
constexpr std::int32_t kStride = 32, kBlock = 8, kGap = 4;

template <std::int32_t Count>
bool Differ(const TPixel* a, const TPixel* b) {
    TFour differences = Differences(a, b);
    for (std::int32_t i = 4; i < Count; i += 4) differences |= Differences(a + i, b + i);
    return Any(differences);
}

}  // namespace

// Built for AVX2 as well, chosen when the processor has it: the compares run once for every
// pixel a change may have touched.
__attribute__((target_clones("avx2", "default")))
std::int32_t FirstDifference(const TPixel* a, const TPixel* b, std::int32_t from, std::int32_t to) {
    std::int32_t x = from;
    while (x + kStride <= to && !Differ<kStride>(a + x, b + x)) x += kStride;
    while (x + kBlock <= to && !Differ<kBlock>(a + x, b + x)) x += kBlock;
    while (x < to && a[x] == b[x]) ++x;
    return x;
}

__attribute__((target_clones("avx2", "default")))
std::int32_t EndOfDifferences(const TPixel* a, const TPixel* b, std::int32_t from, std::int32_t to) {
    std::int32_t x = from + 1;
    while (x + kGap <= to && Differ<kGap>(a + x, b + x)) x += kGap;
    // A gap that holds a difference may hold equal pixels after it; the run stops there.
    std::int32_t end = x + kGap <= to ? x : to;
    while (end > from + 1 && a[end - 1] == b[end - 1]) --end;
    return end;
}

}  // namespace drawing
