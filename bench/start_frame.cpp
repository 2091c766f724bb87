// One full frame of the shipped start scene with the managers up: every manager's per-frame hook, the
// UI, the frame-rate display. The game's real level data is loaded from the source tree's data/, the
// save store is an in-memory one, and the debug panel and the frame-rate display are shown.
//
//   BM_StartSceneFrame   World::Step() on the start scene once it has settled
//
// Counters: "allocs/frame" counts every operator new (and new[]) made during the timed frames (the bar is 0
// once the first frames are past); "settle frames" is how many frames ran before timing started.

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/support/ShippedGame.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace {

using namespace holdout;

constexpr int SettleFrames = 600;

// Shows the object at a path of the managers template; false when the template has none there.
bool Show(World& world, const char* path) {
    SceneObject* object = world.FindObject(path);
    if (object) object->SetActive(true);
    return object != nullptr;
}

void BM_StartSceneFrame(benchmark::State& state) {
    bench::ShippedGame game;
    // A saved level of 0 maps to the start scene itself, so the managers' opening load keeps the game
    // in the start scene.
    game.Store().Set("Level", 0);
    WorldSettings settings;
    settings.developmentBuild = true;
    World world(game.GetContent(), settings);
    world.LoadSceneNow(0);
    // Step through the opening load, then show what a tester would have open.
    for (int i = 0; i < 2; ++i) world.Step();
    if (!Show(world, "Managers/UI/DebugPanel") || !Show(world, "Managers/UI/FPSInfo")) {
        state.SkipWithError("the managers template has no Managers/UI/DebugPanel or Managers/UI/FPSInfo");
        return;
    }
    bench::TimeFrames(state, world, SettleFrames, "start_frame_allocations");
}
BENCHMARK(BM_StartSceneFrame);

}  // namespace

BENCHMARK_BARS_MAIN();
