// The whole game at speed: the bot (AutoPlayer, default options) plays the shipped first level from a
// fresh save to its end, headless, from the start screen's call to action to the end screen; the bot
// quits after that one attempt. Headless as the runner's --headless is: no window, and the world
// collects no draw data (World::SetDrawCollection), for nothing would read it. Run it on one core:
// taskset -c 0 build/release/bench/bench_level_speed.
//
//   BM_LevelSpeed/<seed>   seeds 1, 2 and 3: the level played twice, each time in a world of its own
//                          made after the one before is gone. The first play is the cold one (for seed
//                          1, the first touch of the program's code and heap), the second the warm one.
//
// Counters, of the warm play unless marked cold: "startup_ms" (reading the level data, making the world
// and loading the start scene, not part of the speed), "game_s" (game time played), "play_s" (wall
// time of the frames), "x_real_time" (game time over wall time), "won" (1 when the level was won),
// "cold_startup_ms", "cold_x_real_time".
// Bar: the warm play at least 1,000 times real time for each seed
// ("bar level_1_x_real_time_seed_<seed>").

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "bench/support/Bars.h"
#include "bench/support/ShippedGame.h"
#include "game/bot/AutoPlayer.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"

namespace {

using namespace holdout;
using Clock = std::chrono::steady_clock;

constexpr double BarTimesRealTime = 1000.0;
// A level runs a few minutes at most; a run that reaches this has hung.
constexpr int MostFrames = 60 * 60 * 20;

struct Run {
    double startupMs = 0.0;
    double gameSeconds = 0.0;
    double playSeconds = 0.0;
    bool ended = false;
    bool won = false;
};

// One attempt at the first level by the bot, in a world of its own on a fresh save.
Run PlayFirstLevel(int seed) {
    Run run;
    bench::ShippedGame game;
    const auto start = Clock::now();
    game.GetContent().LoadAll();
    WorldSettings settings;
    settings.seed = seed;
    World world(game.GetContent(), settings);
    world.SetDrawCollection(false);
    world.LoadSceneNow(0);
    // The bot quits the game once its one attempt has come to an end screen.
    world.GetSystem<Input>()->SetSource(
        std::make_unique<AutoPlayer>(world, AutoPlayer::Options{.attempts = 1}));
    const auto playing = Clock::now();
    int frames = 0;
    while (!world.IsQuitRequested() && frames < MostFrames) {
        world.Step();
        ++frames;
    }
    const auto end = Clock::now();
    run.startupMs = std::chrono::duration<double, std::milli>(playing - start).count();
    run.playSeconds = std::chrono::duration<double>(end - playing).count();
    run.gameSeconds = world.GetTime().time;
    run.ended = world.IsQuitRequested();
    run.won = game.Store().Get("Level") == 2;
    return run;
}

void BM_LevelSpeed(benchmark::State& state) {
    const int seed = static_cast<int>(state.range(0));
    Run cold;
    Run warm;
    for (auto _ : state) {
        cold = PlayFirstLevel(seed);
        warm = PlayFirstLevel(seed);
        state.SetIterationTime(warm.playSeconds);
    }
    state.counters["startup_ms"] = warm.startupMs;
    state.counters["cold_startup_ms"] = cold.startupMs;
    state.counters["game_s"] = warm.gameSeconds;
    state.counters["play_s"] = warm.playSeconds;
    state.counters["x_real_time"] = warm.gameSeconds / warm.playSeconds;
    state.counters["cold_x_real_time"] = cold.gameSeconds / cold.playSeconds;
    state.counters["won"] = warm.won ? 1 : 0;
    if (!warm.ended || !cold.ended) state.SkipWithError("the level did not come to its end screen");
    bench::HoldFloor("level_1_x_real_time_seed_" + std::to_string(seed),
                     warm.ended ? warm.gameSeconds / warm.playSeconds : 0.0, BarTimesRealTime, "x");
}
BENCHMARK(BM_LevelSpeed)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_BARS_MAIN();
