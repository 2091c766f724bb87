// Writing an animator's parameters by name against writing them by pre-resolved id: the 24 bool
// parameters of the gun's controller, all written once per iteration (as the gun's animation pass may).
//
//   BM_WriteByName            24 SetBool(name, value)
//   BM_WriteById              24 SetBool(id, value), the ids resolved once beforehand
//   BM_NameVersusId           both, interleaved in one run; "ratio" = by name / by id ("bar_ratio": 3, the
//                             most the gun can take to write by name)

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <string_view>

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

// The array's size also sets the size of `ids` and the write counts, so adding a name here needs
// its length changed too.
constexpr std::array<std::string_view, 24> Names{
    "Idle",        "Move",       "Reload",    "Fire",        "EmptyReload",   "FastMove",
    "ZoomIdle",    "ZoomMove",   "ZoomFire",  "MeleeAttack", "Crouch",        "ZoomCrouch",
    "Jump",        "Select",     "PutAway",   "DryFire",     "AltToAndFrom",  "AltFire",
    "AltZoomFire", "ReloadLoop", "EndReload", "AlternateTo", "AlternateFrom", "GrenadeThrow"};

// A world holding one object with an animator, built from files in memory so that no disk access
// is involved. The controller has parameters but no states, and the world is never stepped, so the
// timed work is the parameter writes alone.
struct OneAnimator {
    OneAnimator() {
        // Each benchmark function builds its own OneAnimator, possibly several times, but the
        // classes must be registered just once per process; the static's initializer sees to that.
        static const bool registered = [] {
            Log::SetEcho(false);
            RegisterPlatformClasses(Registry::Get());
            return true;
        }();
        (void)registered;
        // Builds the JSON entries, with a separator before all but the first: {"name": "Idle",
        // "type": "bool"}, {"name": "Move", "type": "bool"} and so on.
        std::string parameters;
        for (std::string_view name : Names)
            parameters += (parameters.empty() ? "" : ", ") +
                          ("{\"name\": \"" + std::string(name) + "\", \"type\": \"bool\"}");
        std::map<std::string, std::string> files{
            {"build.json", R"({"scenes": ["scenes/main.json"]})"},
            {"scenes/main.json",
             R"({"objects": [{"name": "Gun", "components": [{"class": "Animator", "Controller": "Gun"}]}]})"},
            {"animation/Gun.json", "{\"parameters\": [" + parameters + "]}"},
        };
        content = std::make_unique<Content>(std::make_unique<MemorySource>(std::move(files)));
        world = std::make_unique<World>(*content);
        world->LoadSceneNow(0);
        animator = world->FindObject("Gun")->GetComponent<Animator>();
        // Resolved here, outside the timed loops, so WriteById pays for no name lookup. ids[i]
        // belongs to Names[i], which makes both methods write the same parameters in the same
        // order.
        for (std::size_t i = 0; i < Names.size(); ++i) ids[i] = animator->ParameterId(Names[i]);
    }

    // Kept out of line, like WriteById, so that both sides carry the same call cost and neither
    // loop is optimized into its caller.
    [[gnu::noinline]] void WriteByName(bool value) {
        for (std::string_view name : Names) animator->SetBool(name, value);
    }
    [[gnu::noinline]] void WriteById(bool value) {
        for (int id : ids) animator->SetBool(id, value);
    }

    // Declared before `world`, which is built on it: members are destroyed in reverse order, so
    // the world goes first.
    std::unique_ptr<Content> content;
    std::unique_ptr<World> world;
    Animator* animator = nullptr;
    std::array<int, Names.size()> ids{};
};

// Inverting the rate gives time per write: 1,000 iterations make 24,000 writes, and 0.48 ms spent
// on them shows as 20 ns. Called after the loop, when the iteration count is final.
void SetPerWrite(benchmark::State& state) {
    state.counters["per_write"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * Names.size(),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_WriteByName(benchmark::State& state) {
    OneAnimator gun;
    bool value = false;
    for (auto _ : state) {
        // Flipping the value makes each pass write the opposite of the one before, rather than
        // repeating the same write.
        gun.WriteByName(value = !value);
        benchmark::ClobberMemory();
    }
    SetPerWrite(state);
}

void BM_WriteById(benchmark::State& state) {
    OneAnimator gun;
    bool value = false;
    for (auto _ : state) {
        gun.WriteById(value = !value);
        benchmark::ClobberMemory();
    }
    SetPerWrite(state);
}

// Times both ways in alternation within one run, so a change in the machine's speed touches both
// sums and largely cancels in the ratio.
void BM_NameVersusId(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    OneAnimator gun;
    Clock::duration byName{};
    Clock::duration byId{};
    bool value = false;
    // Enough passes between clock reads that reading the clock does not count.
    constexpr int Passes = 64;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int i = 0; i < Passes; ++i) gun.WriteByName(value = !value);
        // Makes the compiler treat the writes as observed before the clock is read, so they are
        // not dropped or moved past it.
        benchmark::ClobberMemory();
        const auto t1 = Clock::now();
        for (int i = 0; i < Passes; ++i) gun.WriteById(value = !value);
        benchmark::ClobberMemory();
        const auto t2 = Clock::now();
        byName += t1 - t0;
        byId += t2 - t1;
    }
    // The count for one side, as each makes the same number: 1,000 iterations of 64 passes over 24
    // names are 1,536,000 writes.
    const double writes = static_cast<double>(state.iterations()) * Passes * Names.size();
    const double ratio = bench::ReportPair(state, {"ns_per_write_by_name", byName, writes},
                                           {"ns_per_write_by_id", byId, writes}, 3.0);
    // The limit of 3.0 is also passed to ReportPair above, so the two have to change together.
    bench::HoldBar("write_by_name_over_id", ratio, 3.0, "x");
}

BENCHMARK(BM_WriteByName);
BENCHMARK(BM_WriteById);
BENCHMARK(BM_NameVersusId);

}  // namespace

BENCHMARK_BARS_MAIN();
