// Cost of tearing down trigger colliders: N trigger capsules on objects of their own (children of one
// root, so that the world's own bookkeeping of root objects stays out of the figure), strewn so that
// each overlaps a few others (every layer meets every layer), after a few frames of play so that their
// pairs and contact points exist; then the scene is replaced by an empty one, which destroys them all.
//
//   BM_TriggerTeardown/<N>   N = 1,000, 3,000, 10,000; the time of the scene switch alone
//
// Bar: 10,000 torn down in at most 50 ms ("bar teardown_10000_ms"). Removing one collider must cost what
// it touches, not what the world holds.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <string>

#include "bench/support/Bars.h"
#include "bench/support/PhysicsBench.h"
#include "platform/core/Random.h"
#include "platform/physics/CapsuleCollider.h"

namespace {

using namespace holdout;

constexpr double BarMilliseconds = 50.0;

void BM_TriggerTeardown(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const int count = static_cast<int>(state.range(0));
    const std::unique_ptr<Content> content = bench::MakePhysicsContent();
    // About one capsule per 2 square units: each overlaps a few neighbours.
    const float side = std::sqrt(2.0f * static_cast<float>(count));
    double totalMs = 0.0;
    for (auto _ : state) {
        const std::unique_ptr<World> world = bench::MakePhysicsWorld(*content);
        Random random(11);
        SceneObject& crowd = world->CreateObject("Crowd");
        for (int i = 0; i < count; ++i) {
            SceneObject& object = world->CreateObject("Trigger" + std::to_string(i), &crowd);
            object.GetTransform().SetPosition({random.Range(0.0f, side), 0.0f, random.Range(0.0f, side)});
            auto& capsule = object.AddComponent<CapsuleCollider>();
            capsule.Radius = 0.6f;
            capsule.Height = 1.8f;
            capsule.IsTrigger = true;
        }
        for (int frame = 0; frame < 3; ++frame) world->Step();
        const auto start = Clock::now();
        world->LoadSceneNow(0);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        totalMs += seconds * 1e3;
    }
    const double perRunMs = totalMs / static_cast<double>(state.iterations());
    state.counters["teardown_ms"] = perRunMs;
    if (count == 10'000) bench::HoldBar("teardown_10000_ms", perRunMs, BarMilliseconds, "ms");
}

BENCHMARK(BM_TriggerTeardown)
    ->Arg(1'000)
    ->Arg(3'000)
    ->Arg(10'000)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_BARS_MAIN();
