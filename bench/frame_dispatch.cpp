// Cost of the per-frame hook pass: World::Step() over 10,000 components whose class overrides OnFrame,
// against a plain loop making the same virtual call over the same components.
//
//   bench_frame_dispatch                      all three below
//   BM_StepFrame/<objects>                    World::Step(), per component
//   BM_PlainLoop/<objects>                    std::vector<Component*> loop, per component
//   BM_StepVersusLoop/<objects>               both, interleaved in one run; "ratio" = step / loop
//
// <objects> is how many objects carry the 10,000 components (10,000 objects with one each, or 100 with
// a hundred each).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/Bars.h"
#include "bench/support/EmptyContent.h"
#include "bench/support/PairedTimes.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/scene/Content.h"
#include "platform/scene/FileSource.h"

namespace {

using namespace holdout;

constexpr int ComponentCount = 10'000;

class BenchTicker : public Component {
public:
    void OnFrame() override { ++ticks; }
    std::uint64_t ticks = 0;
};

void RegisterBenchClasses() {
    static const bool registered = [] {
        Log::SetEcho(false);
        Registry::Get().Add<BenchTicker>("BenchTicker");
        return true;
    }();
    (void)registered;
}

// A running world with ComponentCount tickers spread over `objects` objects, all past their first frame.
struct TickerWorld {
    explicit TickerWorld(int objects) {
        RegisterBenchClasses();
        content = bench::MakeEmptyContent();
        world = std::make_unique<World>(*content);
        world->LoadSceneNow(0);
        const int perObject = ComponentCount / objects;
        for (int o = 0; o < objects; ++o) {
            SceneObject& object = world->CreateObject("Ticker" + std::to_string(o));
            for (int c = 0; c < perObject; ++c) tickers.push_back(&object.AddComponent<BenchTicker>());
        }
        // The first step gives every ticker its first frame and puts it on the frame list.
        world->Step();
    }

    std::uint64_t TotalTicks() const {
        std::uint64_t total = 0;
        for (const Component* c : tickers) total += static_cast<const BenchTicker*>(c)->ticks;
        return total;
    }

    std::unique_ptr<Content> content;
    std::unique_ptr<World> world;
    // The same components, in the order the world lists them, seen as their base class.
    std::vector<Component*> tickers;
};

// The baseline: one virtual call per component, kept out of line so that the call stays indirect.
[[gnu::noinline]] void CallEach(const std::vector<Component*>& components) {
    for (Component* component : components) component->OnFrame();
}

void SetPerComponent(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * ComponentCount);
    // Shown as time per component ("2.5ns").
    state.counters["per_component"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * ComponentCount,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_StepFrame(benchmark::State& state) {
    TickerWorld ticker(static_cast<int>(state.range(0)));
    for (auto _ : state) ticker.world->Step();
    if (ticker.TotalTicks() != static_cast<std::uint64_t>(state.iterations() + 1) * ComponentCount)
        state.SkipWithError("some tickers missed frames");
    SetPerComponent(state);
}

void BM_PlainLoop(benchmark::State& state) {
    TickerWorld ticker(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        CallEach(ticker.tickers);
        benchmark::ClobberMemory();
    }
    SetPerComponent(state);
}

void BM_StepVersusLoop(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    TickerWorld ticker(static_cast<int>(state.range(0)));
    Clock::duration stepTime{};
    Clock::duration loopTime{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        ticker.world->Step();
        const auto t1 = Clock::now();
        CallEach(ticker.tickers);
        benchmark::ClobberMemory();
        const auto t2 = Clock::now();
        stepTime += t1 - t0;
        loopTime += t2 - t1;
    }
    const double calls = static_cast<double>(state.iterations()) * ComponentCount;
    const double ratio = bench::ReportPair(state, {"step_ns_per_component", stepTime, calls},
                                           {"loop_ns_per_component", loopTime, calls}, 2.0);
    bench::HoldBar("step_over_loop_" + std::to_string(state.range(0)) + "_objects", ratio, 2.0, "x");
}

BENCHMARK(BM_StepFrame)->Arg(10'000)->Arg(100);
BENCHMARK(BM_PlainLoop)->Arg(10'000)->Arg(100);
BENCHMARK(BM_StepVersusLoop)->Arg(10'000)->Arg(100);

}  // namespace

BENCHMARK_BARS_MAIN();
