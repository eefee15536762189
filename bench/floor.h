#pragma once

#include <benchmark/benchmark.h>

namespace kreslenie::bench {

constexpr int kSurfaceWidth = 441, kSurfaceHeight = 392;

// The floor every figure is measured against: a memcpy of the whole 441 × 392 surface.
void MemcpyFloor(benchmark::State& state);

}  // namespace kreslenie::bench
