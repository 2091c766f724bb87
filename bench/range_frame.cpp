// Frames of the shipped shooting range in play, with the player rig, its three guns and the targets,
// loaded from the source tree's data/ with an in-memory save store.
//
//   BM_RangeFrame/0   the finger up: aiming, the rig, the guns' per-frame rules and animators
//   BM_RangeFrame/1   the finger held on the centre of the screen: 240 timed frames (4 s) in which the
//                     rifle fires, reloads by itself and fires again; the centre target goes down in the
//                     first second, later shots hit the scenery behind it. Fixed at 240 frames because
//                     the rifle's 150 bullets run out after about 15 s.
//
// Counters: "allocs/frame" counts every operator new during the timed frames, after "settle frames"
// frames of play.

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/support/CountingNew.h"
#include "game/GameClasses.h"
#include "game/flow/GameManager.h"
#include "platform/PlatformClasses.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/scene/Content.h"
#include "platform/scene/FileSource.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/PersistentStore.h"

namespace {

using namespace holdout;

constexpr int RangeScene = 4;
constexpr int IdleSettleFrames = 600;
constexpr int FiringSettleFrames = 30;

void BM_RangeFrame(benchmark::State& state) {
    static const bool registered = [] {
        RegisterPlatformClasses(Registry::Get());
        RegisterGameClasses(Registry::Get());
        return true;
    }();
    (void)registered;
    Log::SetEcho(false);
    const bool fingerHeld = state.range(0) != 0;

    MemoryStore store;
    PersistentStore::Install(&store);
    Content content(std::make_unique<DirectorySource>(HOLDOUT_SOURCE_DATA_DIR));
    {
        World world(content);
        world.LoadSceneNow(RangeScene);
        world.Step();
        if (GameManager* game = GameManager::Instance()) game->StartLevel();
        if (fingerHeld) {
            auto script = std::make_unique<ScriptedInput>();
            script->Press(InputMoment::Frame(world.GetTime().frameCount + 1), {540.0f, 960.0f});
            world.GetSystem<Input>()->SetSource(std::move(script));
        }
        const int settle = fingerHeld ? FiringSettleFrames : IdleSettleFrames;
        for (int i = 0; i < settle; ++i) world.Step();

        const long long before = bench::AllocationCount().load();
        long long frames = 0;
        for (auto _ : state) {
            world.Step();
            ++frames;
        }
        const long long made = bench::AllocationCount().load() - before;
        state.counters["allocs/frame"] = frames ? static_cast<double>(made) / static_cast<double>(frames) : 0;
        state.counters["settle frames"] = settle;
    }
    PersistentStore::Install(nullptr);
    Log::SetEcho(true);
}
BENCHMARK(BM_RangeFrame)->Arg(0);
BENCHMARK(BM_RangeFrame)->Arg(1)->Iterations(240);

}  // namespace

BENCHMARK_MAIN();
