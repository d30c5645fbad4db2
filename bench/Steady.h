#pragma once

#include "kit/AllocationCounter.h"

#include <benchmark/benchmark.h>

namespace Bench {

/// Times `frame` once it has run `warmUp` times, and fails the benchmark if it still allocates by then.
template <class Frame>
void RunSteady(benchmark::State& state, int warmUp, Frame frame) {
    for (int i = 0; i < warmUp; ++i)
        frame();

    std::size_t allocations = 0;
    for (auto _ : state) {
        const Testing::AllocationCounter counter;
        frame();
        allocations += counter.Count();
    }
    state.counters["allocations"] = static_cast<double>(allocations);
    if (allocations > 0)
        state.SkipWithError("it allocates once warm");
}

}
