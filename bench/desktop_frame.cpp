// Frames of the desktop arena (data/scenes/desktop.json) with the left mouse button held: the
// first-person character, mouse look, the weapon holder with the rifle firing at the centre target
// (and, once it breaks, at the wall behind it), its shell casings, the crosshair's GUI pass and the
// corner pictures. The grenade's blast has come and gone before the button goes down.
//
//   BM_DesktopFrame          240 timed frames (4 s) of fire held: the target goes down in the second
//                            second; the rifle reloads by itself when its magazine is spent.
//   BM_DesktopQuietFrames    after 5 s of fire held (the target broken, one reload done), 600 more
//                            frames of it, each looked at on its own, to hold the bar below.
//
// Counters: "allocs/frame" (every operator new in the timed frames, creation frames included);
// BM_DesktopQuietFrames adds "quiet frames" (frames after which as many objects and components are
// alive as before: nothing was created or destroyed, short of a frame that made and removed the same
// number) and "allocs/quiet frame" (the most that one of them allocated).
// Bar: a quiet frame allocates nothing; the program prints "bar desktop_quiet_frame_allocs" and exits
// non-zero when one does.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "bench/support/Bars.h"
#include "bench/support/ShippedGame.h"
#include "platform/core/Handle.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"

namespace {

using namespace holdout;

// The blast goes off at 6 s and is gone 2 s later.
constexpr int QuietSettleFrames = 9 * 60;
constexpr int FiringSettleFrames = 30;
// Fire held for 5 s first: the target has broken and the rifle has reloaded once, so that every list
// and pool the firing frames use has grown to its size.
constexpr int QuietFiringSettleFrames = 300;

// The arena, settled past the blast, with the left button going down on the next frame.
void OpenArena(World& world, bench::ShippedGame& game) {
    world.LoadSceneNow(game.GetContent().SceneNamed("desktop"));
    for (int i = 0; i < QuietSettleFrames; ++i) world.Step();
    auto script = std::make_unique<ScriptedInput>();
    script->Press(InputMoment::Frame(world.GetTime().frameCount + 1), {540.0f, 960.0f});
    world.GetSystem<Input>()->SetSource(std::move(script));
}

void BM_DesktopFrame(benchmark::State& state) {
    bench::ShippedGame game;
    World world(game.GetContent());
    OpenArena(world, game);
    bench::TimeFrames(state, world, FiringSettleFrames);
}
BENCHMARK(BM_DesktopFrame)->Iterations(240)->Unit(benchmark::kMicrosecond);

void BM_DesktopQuietFrames(benchmark::State& state) {
    bench::ShippedGame game;
    World world(game.GetContent());
    OpenArena(world, game);
    for (int i = 0; i < QuietFiringSettleFrames; ++i) world.Step();
    long long quiet = 0;
    long long worst = 0;
    for (auto _ : state) {
        const std::size_t live = HandleTable::LiveCount();
        const long long before = bench::AllocationCount().load();
        world.Step();
        const long long made = bench::AllocationCount().load() - before;
        if (HandleTable::LiveCount() != live) continue;
        ++quiet;
        worst = std::max(worst, made);
    }
    state.counters["quiet frames"] = static_cast<double>(quiet);
    state.counters["allocs/quiet frame"] = static_cast<double>(worst);
    bench::HoldBar("desktop_quiet_frame_allocs", static_cast<double>(worst), 0.0, "allocations");
}
BENCHMARK(BM_DesktopQuietFrames)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_BARS_MAIN();
