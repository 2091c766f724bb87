#pragma once

// Bars that a benchmark program holds itself to. A benchmark records each figure that has a bar (the
// last run of a benchmark counts, so Google Benchmark's trial runs are overwritten), and the program's
// main prints one line per bar and exits non-zero when any is missed:
//
//     BENCHMARK_BARS_MAIN();

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace holdout::bench {

struct Bar {
    double measured = 0.0;
    double limit = 0.0;
    std::string unit;
    // A floor rather than a ceiling: the figure must reach the limit.
    bool atLeast = false;
    bool Met() const { return atLeast ? measured >= limit : measured <= limit; }
};

inline std::map<std::string, Bar>& Bars() {
    static std::map<std::string, Bar> bars;
    return bars;
}

// Records a figure that must stay at or below `limit`.
inline void HoldBar(const std::string& name, double measured, double limit, const std::string& unit) {
    Bars()[name] = Bar{measured, limit, unit, false};
}

// Records a figure that must reach at least `limit`.
inline void HoldFloor(const std::string& name, double measured, double limit, const std::string& unit) {
    Bars()[name] = Bar{measured, limit, unit, true};
}

// Figures without a bar of their own that a later benchmark of the program holds another one against
// (a size against a smaller size). Each is measured by its own benchmark, on a world of its own.
inline std::map<std::string, double>& Figures() {
    static std::map<std::string, double> figures;
    return figures;
}

inline const double* FindFigure(const std::string& name) {
    const auto found = Figures().find(name);
    return found == Figures().end() ? nullptr : &found->second;
}

// Prints "bar NAME: measured M UNIT, bar L UNIT, pass|MISS" per bar ("bar at least L UNIT" for a
// floor); returns the exit code.
inline int ReportBars() {
    int code = 0;
    for (const auto& [name, bar] : Bars()) {
        std::printf("bar %s: measured %.3f %s, bar %s%.3f %s, %s\n", name.c_str(), bar.measured,
                    bar.unit.c_str(), bar.atLeast ? "at least " : "", bar.limit, bar.unit.c_str(),
                    bar.Met() ? "pass" : "MISS");
        if (!bar.Met()) code = 1;
    }
    return code;
}

}  // namespace holdout::bench

#define BENCHMARK_BARS_MAIN()                                             \
    int main(int argc, char** argv) {                                     \
        benchmark::Initialize(&argc, argv);                               \
        if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1; \
        benchmark::RunSpecifiedBenchmarks();                              \
        benchmark::Shutdown();                                            \
        return holdout::bench::ReportBars();                              \
    }                                                                     \
    int main(int, char**)
