// Cost of the animation pass: animators on a controller of 10 states whose looping clips carry clip
// events and move the animator's named children (a rig with a spine and two arms, as the zombie's
// clips do), evaluated by World::Step().
//
//   BM_Animators/<count>        World::Step() with <count> animators; "per_animator" = cost per animator
//                               per frame
//   BM_AnimatorScaling          1,000 and 10,000 animators stepped in turn in one run; "ratio" = the
//                               10,000 frame's cost over the 1,000 frame's ("bar_ratio": at most 12)
//
// Each state plays a clip of 0.25 s with two events and leaves for the next state after one loop;
// every state can also go to the next on a bool, and a trigger leads from any state to the first. The
// animators start a frame apart, so that their events do not all fall in the same frames.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include <fmt/format.h>

#include "bench/support/Bars.h"
#include "bench/support/PairedTimes.h"
#include "platform/PlatformClasses.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/scene/Content.h"
#include "platform/scene/FileSource.h"

namespace {

using namespace holdout;

constexpr int StateCount = 10;

class BenchEventCounter : public Component {
public:
    void Step() { ++calls; }
    void Mark(int value) { calls += value >= 0 ? 1 : 0; }
    std::uint64_t calls = 0;
};

void RegisterBenchClasses() {
    static const bool registered = [] {
        Log::SetEcho(false);
        RegisterPlatformClasses(Registry::Get());
        Registry::Get()
            .Add<BenchEventCounter>("BenchEventCounter")
            .AnimationEvent<&BenchEventCounter::Step>("Step")
            .AnimationEvent<&BenchEventCounter::Mark>("Mark");
        return true;
    }();
    (void)registered;
}

std::string BenchController() {
    std::string clips;
    std::string states;
    for (int i = 0; i < StateCount; ++i) {
        const std::string separator = i == 0 ? "" : ", ";
        // Curves as the shipped zombie's clips have them: a swaying spine, a swinging arm, one held arm
        // and a bobbing rig.
        clips += separator + fmt::format(R"({{"name": "Clip{}", "length": 0.25, "loop": true, "events": [
            {{"time": 0.05, "method": "Step"}}, {{"time": 0.2, "method": "Mark", "argument": {}}}], "curves": [
            {{"path": "Rig/Spine", "property": "rotation", "keys": [{{"time": 0, "value": [15, 0, -4]}},
                {{"time": 0.125, "value": [15, 0, 4]}}, {{"time": 0.25, "value": [15, 0, -4]}}]}},
            {{"path": "Rig/Spine/ArmL", "property": "rotation", "keys": [{{"time": 0, "value": [-60, 0, 0]}},
                {{"time": 0.25, "value": [-20, 0, 0]}}]}},
            {{"path": "Rig/Spine/ArmR", "property": "rotation", "keys": [{{"time": 0, "value": [-10, 0, 0]}}]}},
            {{"path": "Rig", "property": "position", "keys": [{{"time": 0, "value": [0, 1, 0]}},
                {{"time": 0.125, "value": [0, 1.05, 0]}}, {{"time": 0.25, "value": [0, 1, 0]}}]}}]}})",
                                         i, i);
        const int next = (i + 1) % StateCount;
        states += separator + fmt::format(R"({{"name": "S{}", "clip": "Clip{}", "transitions": [
            {{"to": "S{}", "conditions": [{{"parameter": "Skip", "mode": "true"}}]}},
            {{"to": "S{}", "exitTime": 1, "duration": 0.05}}]}})",
                                          i, i, next, next);
    }
    return fmt::format(
        R"({{"parameters": [{{"name": "Skip", "type": "bool"}}, {{"name": "Reset", "type": "trigger"}}],
        "clips": [{}], "layers": [{{"name": "Base", "states": [{}],
        "anyState": [{{"to": "S0", "conditions": [{{"parameter": "Reset"}}]}}]}}]}})",
        clips, states);
}

// A running world of `count` animators, each with an event receiver on its object.
struct AnimatorWorld {
    explicit AnimatorWorld(int count) {
        RegisterBenchClasses();
        std::map<std::string, std::string> files{
            {"build.json", R"({"scenes": ["scenes/main.json"]})"},
            {"scenes/main.json", R"({"objects": []})"},
            {"animation/Bench.json", BenchController()},
        };
        content = std::make_unique<Content>(std::make_unique<MemorySource>(std::move(files)));
        world = std::make_unique<World>(*content);
        world->LoadSceneNow(0);
        const AnimatorController& controller = content->GetController("Bench");
        for (int i = 0; i < count; ++i) {
            SceneObject& object = world->CreateObject("Animated" + std::to_string(i));
            SceneObject& rig = world->CreateObject("Rig", &object);
            SceneObject& spine = world->CreateObject("Spine", &rig);
            world->CreateObject("ArmL", &spine);
            world->CreateObject("ArmR", &spine);
            object.AddComponent<BenchEventCounter>();
            object.AddComponent<Animator>().SetController(&controller);
            // Spread the animators over a clip's length.
            if (i % 15 == 14) world->Step();
        }
        world->Step();
    }

    std::uint64_t Events() const {
        std::uint64_t total = 0;
        for (const auto& root : world->ActiveScene()->Roots()) {
            total += root->GetComponent<BenchEventCounter>()->calls;
        }
        return total;
    }

    std::unique_ptr<Content> content;
    std::unique_ptr<World> world;
};

void BM_Animators(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    AnimatorWorld animated(count);
    for (auto _ : state) animated.world->Step();
    if (animated.Events() == 0) state.SkipWithError("no clip event fired");
    state.SetItemsProcessed(state.iterations() * count);
    // Shown as time per animator per frame ("80ns").
    state.counters["per_animator"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_AnimatorScaling(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    AnimatorWorld small(1'000);
    AnimatorWorld large(10'000);
    Clock::duration smallTime{};
    Clock::duration largeTime{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        small.world->Step();
        const auto t1 = Clock::now();
        large.world->Step();
        const auto t2 = Clock::now();
        smallTime += t1 - t0;
        largeTime += t2 - t1;
    }
    const double frames = static_cast<double>(state.iterations());
    const double ratio = bench::ReportPair(state, {"ns_per_animator_10000", largeTime, frames * 10'000},
                                           {"ns_per_animator_1000", smallTime, frames * 1'000}, 12.0);
    bench::HoldBar("animators_10000_over_1000", ratio, 12.0, "x");
}

BENCHMARK(BM_Animators)->Arg(1'000)->Arg(10'000);
BENCHMARK(BM_AnimatorScaling);

}  // namespace

BENCHMARK_BARS_MAIN();
