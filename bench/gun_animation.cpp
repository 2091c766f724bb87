// Cost of the gun's animation pass with every one of its 24 request flags true, against the same 24
// parameter writes made directly through ids resolved beforehand.
//
//   BM_GunAnimationPass        the pass over 1,000 animators, per pass
//   BM_ResolvedWrites          24 SetBool(id, value) calls over the same animators, per 24 writes
//   BM_PassVersusWrites        both, interleaved in one run; "ratio" = pass / writes ("bar_ratio": 3)
//
// The pass is GunAnimationPass::Run as Gun_Controller::AnimationHandler calls it, with the flags already
// gathered into one word (24 bool reads).

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/Bars.h"
#include "bench/support/EmptyContent.h"
#include "bench/support/PairedTimes.h"
#include "game/GameClasses.h"
#include "game/weapon/GunAnimationPass.h"
#include "game/weapon/GunFlag.h"
#include "platform/PlatformClasses.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace {

using namespace holdout;

constexpr int AnimatorCount = 1'000;
// One set bit per flag: with 24 flags, 1 shifted left by 24, less 1, leaves bits 0 to 23 set. The
// shift is done in GunFlags, so that type needs more bits than there are flags.
constexpr GunFlags AllFlags = (GunFlags{1} << GunFlagCount) - 1;

// Declares one Bool parameter per flag, in flag order. The names come from GunParameterName, which
// the constructor of GunAnimators also uses to look the ids up, so the two agree.
AnimatorController MakeGunController() {
    std::vector<AnimatorParameter> parameters;
    for (int i = 0; i < GunFlagCount; ++i)
        parameters.push_back(AnimatorParameter{
            std::string(GunParameterName(static_cast<GunFlag>(i))), ParameterType::Bool, {}});
    return AnimatorController("Gun", "animation/Gun.json", std::move(parameters), {}, {}, {});
}

// 1,000 animators on the gun's controller, each with its pass resolved, and the ids for direct writes.
struct GunAnimators {
    GunAnimators() : content(bench::MakeEmptyContent()), controller(MakeGunController()) {
        // A function-local static runs its initializer once per process, so the classes are
        // registered a single time however many GunAnimators are built.
        static const bool registered = [] {
            Log::SetEcho(false);
            RegisterPlatformClasses(Registry::Get());
            RegisterGameClasses(Registry::Get());
            return true;
        }();
        (void)registered;
        world = std::make_unique<World>(*content);
        world->LoadSceneNow(0);
        for (int i = 0; i < AnimatorCount; ++i) {
            Animator& animator = world->CreateObject("Gun" + std::to_string(i)).AddComponent<Animator>();
            animator.SetController(&controller);
            animators.push_back(&animator);
        }
        // Resolved against the first animator alone, as are the ids below: one pass and one id
        // table serve all the animators because they share one controller.
        pass.Resolve(*animators.front());
        for (int i = 0; i < GunFlagCount; ++i)
            ids[static_cast<std::size_t>(i)] =
                animators.front()->ParameterId(GunParameterName(static_cast<GunFlag>(i)));
    }

    void RunPasses() {
        for (Animator* animator : animators) pass.Run(AllFlags, *animator);
    }
    void WriteDirectly() {
        for (Animator* animator : animators) {
            // Odd flags get true and even ones false, so flag 0 is false, flag 1 true and flag 23
            // true: twelve of each per animator.
            for (int i = 0; i < GunFlagCount; ++i)
                animator->SetBool(ids[static_cast<std::size_t>(i)], (i & 1) != 0);
        }
    }

    // Members are destroyed in reverse order, so the world goes before the controller its
    // animators were given and the content it was built from.
    std::unique_ptr<Content> content;
    AnimatorController controller;
    std::unique_ptr<World> world;
    std::vector<Animator*> animators;
    GunAnimationPass pass;
    std::array<int, GunFlagCount> ids{};
};

// The rate is animators per second and the inversion turns it into time per animator: 500
// iterations make 500,000 animators, and over 0.05 s that shows as 100 ns.
void SetPerAnimator(benchmark::State& state, const char* name) {
    state.SetItemsProcessed(state.iterations() * AnimatorCount);
    state.counters[name] = benchmark::Counter(static_cast<double>(state.iterations()) * AnimatorCount,
                                              benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_GunAnimationPass(benchmark::State& state) {
    GunAnimators guns;
    for (auto _ : state) {
        guns.RunPasses();
        // Makes the compiler treat memory as observed here, so the parameter writes can't be
        // dropped as unused.
        benchmark::ClobberMemory();
    }
    SetPerAnimator(state, "per_pass");
}

void BM_ResolvedWrites(benchmark::State& state) {
    GunAnimators guns;
    for (auto _ : state) {
        guns.WriteDirectly();
        benchmark::ClobberMemory();
    }
    SetPerAnimator(state, "per_24_writes");
}

void BM_PassVersusWrites(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    GunAnimators guns;
    Clock::duration passTime{};
    Clock::duration writeTime{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        guns.RunPasses();
        // Placed before the clock is read, so that the pass's writes are finished by the compiled
        // code inside its own interval and not moved into the next one.
        benchmark::ClobberMemory();
        const auto t1 = Clock::now();
        guns.WriteDirectly();
        benchmark::ClobberMemory();
        const auto t2 = Clock::now();
        passTime += t1 - t0;
        writeTime += t2 - t1;
    }
    // Both sides cover the same number of animators, so one divisor serves both and the ratio
    // compares like with like.
    const double runs = static_cast<double>(state.iterations()) * AnimatorCount;
    const double ratio =
        bench::ReportPair(state, {"pass_ns", passTime, runs}, {"writes_ns", writeTime, runs}, 3.0);
    bench::HoldBar("gun_pass_over_writes", ratio, 3.0, "x");
}

BENCHMARK(BM_GunAnimationPass);
BENCHMARK(BM_ResolvedWrites);
BENCHMARK(BM_PassVersusWrites);

}  // namespace

BENCHMARK_BARS_MAIN();
