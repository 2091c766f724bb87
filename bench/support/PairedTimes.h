#pragma once

// Reporting for benchmarks that time two pieces of work side by side in one loop and hold their ratio
// to a bar: each side's time per run as a counter, "ratio" (first total over second total) and
// "bar_ratio" (the most the ratio may be). Returns the ratio, for the caller to hold to its bar.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace holdout::bench {

// One side: its counter's name, the time it took in all, and how many runs that time covers.
struct TimedSide {
    std::string counter;
    std::chrono::steady_clock::duration total{};
    double runs = 1.0;
};

// Writes each side's time per run in nanoseconds, or in microseconds when `micro`.
inline double ReportPair(benchmark::State& state, const TimedSide& first, const TimedSide& second,
                         double barRatio, bool micro = false) {
    const auto perRun = [micro](const TimedSide& side) {
        const double total = micro ? std::chrono::duration<double, std::micro>(side.total).count()
                                   : std::chrono::duration<double, std::nano>(side.total).count();
        return total / side.runs;
    };
    state.counters[first.counter] = perRun(first);
    state.counters[second.counter] = perRun(second);
    const double ratio =
        std::chrono::duration<double>(first.total) / std::chrono::duration<double>(second.total);
    state.counters["ratio"] = ratio;
    state.counters["bar_ratio"] = barRatio;
    return ratio;
}

}  // namespace holdout::bench
