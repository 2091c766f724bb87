// Cost of adding colliders as a scene loads: N static boxes created in a live scene row by row (as level
// data lists props), then the first frame, in which the physics settles them.
//
//   BM_ColliderLoad/<N>   N = 4,000 and 16,000; "per_collider_us" = time / N
//
// Bar: near linear, the time per collider at 16,000 at most twice that at 4,000
// ("bar load_16000_over_4000").

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "bench/support/Bars.h"
#include "bench/support/PhysicsBench.h"
#include "platform/physics/BoxCollider.h"

namespace {

using namespace holdout;

constexpr double BarPerColliderRatio = 2.0;

void BM_ColliderLoad(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const int count = static_cast<int>(state.range(0));
    const std::unique_ptr<Content> content = bench::MakePhysicsContent();
    constexpr int RowLength = 100;
    double totalSeconds = 0.0;
    for (auto _ : state) {
        const std::unique_ptr<World> world = bench::MakePhysicsWorld(*content);
        const auto start = Clock::now();
        for (int i = 0; i < count; ++i) {
            SceneObject& object = world->CreateObject("Prop" + std::to_string(i));
            object.GetTransform().SetPosition(
                {3.0f * static_cast<float>(i % RowLength), 0.5f, 3.0f * static_cast<float>(i / RowLength)});
            object.AddComponent<BoxCollider>();
        }
        world->Step();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        totalSeconds += seconds;
    }
    const double perColliderUs = totalSeconds * 1e6 / static_cast<double>(state.iterations()) / count;
    state.counters["per_collider_us"] = perColliderUs;
    bench::Figures()["per_collider_us_" + std::to_string(count)] = perColliderUs;
    if (count == 16'000) {
        if (const double* small = bench::FindFigure("per_collider_us_4000"))
            bench::HoldBar("load_16000_over_4000", perColliderUs / *small, BarPerColliderRatio, "x");
        else
            state.SkipWithError("run with the 4,000 size too: the bar holds 16,000 against it");
    }
}

BENCHMARK(BM_ColliderLoad)
    ->Arg(4'000)
    ->Arg(16'000)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_BARS_MAIN();
