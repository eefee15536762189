#include "drawing/row_difference.h"

namespace drawing {

// Built for AVX2 as well, chosen when the processor has it: a long compare runs faster there.
__attribute__((target_clones("avx2", "default")))
std::int32_t FirstDifference(const TPixel* a, const TPixel* b, std::int32_t from, std::int32_t to) {
    return row_detail::FirstDifference(a, b, from, to);
}

__attribute__((target_clones("avx2", "default")))
std::int32_t EndOfDifferences(const TPixel* a, const TPixel* b, std::int32_t from, std::int32_t to) {
    return row_detail::EndOfDifferences(a, b, from, to);
}

__attribute__((target_clones("avx2", "default")))
std::int32_t EndOfRun(const TPixel* row, std::int32_t from, std::int32_t to) { return row_detail::EndOfRun(row, from, to); }

}  // namespace drawing
