/*
 * Times a memcpy between two surface-sized vectors of 32-bit pixels, 441 × 392 × 4 = 691,488 bytes
 * a round.
 */
#include "floor.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace kreslenie::bench {

void MemcpyFloor(benchmark::State& state) {
    std::vector<std::uint32_t> from(std::size_t(kSurfaceWidth) * kSurfaceHeight, 0xFFFFFF), to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * sizeof(std::uint32_t));
        benchmark::DoNotOptimize(to.data());
        // Makes the compiler treat the copied bytes as read, so the memcpy cannot be dropped.
        benchmark::ClobberMemory();
    }
}

}  // namespace kreslenie::bench
