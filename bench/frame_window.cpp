// Frames of the shipped shooting range in play with the finger held (the rifle firing), through the
// real window and renderer at 720 x 1280 on SDL's offscreen driver (Mesa's software OpenGL unless the
// machine has better): input, the world step, drawing, the swap, and glFinish before the clock stops.
// Bar: a frame in at most 16.7 ms (60 frames a second); the program exits 1 when the mean misses it.
//
// Pin it to compare machines: taskset -c 0,1 build/release/bench/bench_frame_window

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/backend/GameWindow.h"
#include "bench/support/ShippedGame.h"
#include "game/flow/GameManager.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"

namespace {

using namespace holdout;

constexpr int SettleFrames = 30;
constexpr double BarMilliseconds = 16.7;
bool barMissed = false;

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
        barMissed = true;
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
    for (auto _ : state) frame();
    state.counters["bar_ms"] = BarMilliseconds;
}
BENCHMARK(BM_WindowFrame)->Iterations(240)->Unit(benchmark::kMillisecond)->UseRealTime();

// Checks each run's mean real time per frame against the bar.
class BarReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // The benchmark reports in milliseconds.
            const double milliseconds = run.GetAdjustedRealTime();
            if (run.error_occurred || milliseconds > BarMilliseconds) barMissed = true;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    BarReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (barMissed)
        std::fprintf(stderr, "bench_frame_window: a frame took longer than %.1f ms\n", BarMilliseconds);
    return barMissed ? 1 : 0;
}
