// Frames of the shipped shooting range in play with the finger held (the rifle firing), through the
// real window and renderer at 720 x 1280 on SDL's offscreen driver (Mesa's software OpenGL unless the
// machine has better): input, the world step, drawing, the swap, and glFinish before the clock stops.
// Bar: a frame in at most 16.7 ms on the mean (60 frames a second), "bar window_frame_ms".
//
// Pin it to compare machines: taskset -c 0,1 build/release/bench/bench_frame_window

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>

#include "app/backend/GameWindow.h"
#include "bench/support/Bars.h"
#include "bench/support/ShippedGame.h"
#include "game/flow/GameManager.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"

namespace {

using namespace holdout;

constexpr int SettleFrames = 30;
constexpr double BarMilliseconds = 16.7;

void BM_WindowFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "holdout-bench-window";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "settings.json") << R"({"window_width": 720, "window_height": 1280})";
    bench::ShippedGame game;
    World world(game.GetContent());
    GameWindow::Options options;
    options.saveDir = dir.string();
    options.settingsFile = (dir / "settings.json").string();
    options.frameLimited = true;
    options.liveInput = false;
    std::string problem;
    const std::unique_ptr<GameWindow> window = GameWindow::Open(options, world, problem);
    if (!window) {
        state.SkipWithError(problem.c_str());
        bench::HoldBar("window_frame_ms", std::numeric_limits<double>::infinity(), BarMilliseconds, "ms");
        return;
    }
    world.LoadSceneNow(game.GetContent().SceneNamed("range"));
    world.Step();
    if (GameManager* manager = GameManager::Instance()) manager->StartLevel();
    auto script = std::make_unique<ScriptedInput>();
    script->Press(InputMoment::Frame(world.GetTime().frameCount + 1), {540.0f, 960.0f});
    world.GetSystem<Input>()->SetSource(std::move(script));
    auto frame = [&] {
        window->BeginFrame();
        world.Step();
        window->EndFrame();
        window->FinishDrawing();
    };
    for (int i = 0; i < SettleFrames; ++i) frame();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) frame();
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() /
        static_cast<double>(state.iterations());
    state.counters["bar_ms"] = BarMilliseconds;
    bench::HoldBar("window_frame_ms", ms, BarMilliseconds, "ms");
}
BENCHMARK(BM_WindowFrame)->Iterations(240)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_BARS_MAIN();
