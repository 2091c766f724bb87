// Cost of filling the scene's draw list: World::Step() of a world whose only per-frame work is draw
// collection, over 1,000 running mesh renderers (100 parents of 10 each, each with its own material
// copy), a main camera and four lights.
//
//   BM_DrawListCollection    "us_per_frame" (bar: under 20) and "allocs/frame" (bar: 0, after the
//                            first frames have grown the lists)
//
// The program exits with status 1 when a bar is missed.

#include <benchmark/benchmark.h>

#include <chrono>
#include <limits>
#include <memory>
#include <string>

#include "bench/support/Bars.h"
#include "bench/support/CountingNew.h"
#include "bench/support/EmptyContent.h"
#include "platform/PlatformClasses.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Tags.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"

namespace {

using namespace holdout;

constexpr int Parents = 100;
constexpr int PerParent = 10;
constexpr double MicrosecondsBar = 20.0;

struct RendererWorld {
    RendererWorld() {
        static const bool registered = [] {
            Log::SetEcho(false);
            RegisterPlatformClasses(Registry::Get());
            return true;
        }();
        (void)registered;
        content = bench::MakeEmptyContent();
        world = std::make_unique<World>(*content);
        world->LoadSceneNow(0);
        SceneObject& view = world->CreateObject("View");
        view.SetTag(Tags::Intern("MainCamera"));
        view.AddComponent<Camera>();
        for (int i = 0; i < 4; ++i) world->CreateObject("Light" + std::to_string(i)).AddComponent<Light>();
        const char* meshes[] = {"box", "sphere", "cylinder", "capsule", "quad"};
        for (int p = 0; p < Parents; ++p) {
            SceneObject& parent = world->CreateObject("Group" + std::to_string(p));
            parent.GetTransform().SetLocalPosition(glm::vec3(p % 10, 0, p / 10));
            parent.GetTransform().SetLocalEulerAngles(glm::vec3(0, p * 7.0f, 0));
            for (int c = 0; c < PerParent; ++c) {
                SceneObject& child = world->CreateObject("Part" + std::to_string(c), &parent);
                child.GetTransform().SetLocalPosition(glm::vec3(0, c * 0.5f, 0));
                auto& renderer = child.AddComponent<MeshRenderer>();
                renderer.SetMesh(meshes[c % 5]);
                renderer.GetMaterial().SetColor(Color{1, 0, 0, 1});
            }
        }
    }

    std::unique_ptr<Content> content;
    std::unique_ptr<World> world;
};

void BM_DrawListCollection(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    RendererWorld scene;
    World& world = *scene.world;
    for (int i = 0; i < 3; ++i) world.Step();
    if (world.GetDrawList().meshes.size() != Parents * PerParent) {
        state.SkipWithError("not every renderer was collected");
        bench::HoldBar("draw_list_us", std::numeric_limits<double>::infinity(), MicrosecondsBar, "us");
        return;
    }
    const long long before = bench::AllocationCount().load();
    Clock::duration spent{};
    long long frames = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        world.Step();
        spent += Clock::now() - start;
        ++frames;
    }
    const long long made = bench::AllocationCount().load() - before;
    const double microseconds =
        std::chrono::duration<double, std::micro>(spent).count() / static_cast<double>(frames);
    state.counters["us_per_frame"] = microseconds;
    state.counters["allocs/frame"] = static_cast<double>(made) / static_cast<double>(frames);
    // The last run, the measured one, counts: the library's first short trial runs say little.
    bench::HoldBar("draw_list_us", microseconds, MicrosecondsBar, "us");
    bench::HoldBar("draw_list_allocations", static_cast<double>(made), 0.0, "allocations");
}

BENCHMARK(BM_DrawListCollection);

}  // namespace

BENCHMARK_BARS_MAIN();
