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

#include "bench/support/ShippedGame.h"
#include "game/flow/GameManager.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"

namespace {

using namespace holdout;

constexpr int IdleSettleFrames = 600;
constexpr int FiringSettleFrames = 30;

void BM_RangeFrame(benchmark::State& state) {
    const bool fingerHeld = state.range(0) != 0;
    bench::ShippedGame game;
    const int range = game.GetContent().SceneNamed("range");
    World world(game.GetContent());
    world.LoadSceneNow(range);
    world.Step();
    if (GameManager* manager = GameManager::Instance()) manager->StartLevel();
    if (fingerHeld) {
        auto script = std::make_unique<ScriptedInput>();
        script->Press(InputMoment::Frame(world.GetTime().frameCount + 1), {540.0f, 960.0f});
        world.GetSystem<Input>()->SetSource(std::move(script));
    }
    bench::TimeFrames(state, world, fingerHeld ? FiringSettleFrames : IdleSettleFrames);
}
BENCHMARK(BM_RangeFrame)->Arg(0);
BENCHMARK(BM_RangeFrame)->Arg(1)->Iterations(240);

}  // namespace

BENCHMARK_MAIN();
