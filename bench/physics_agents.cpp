// Cost of a frame of play with N agents that walk about with colliders as zombies do: each agent is a
// solid capsule on layer 6 (what the aim ray hits) with a child trigger capsule on layer 8 whose
// listener waits for explosions. The agents are spread over a square that grows with N (one agent per
// 6 square units, as places and spawn points spread a horde) on a floor, and walk straight, turning
// back at the edges. An explosion volume (a trigger sphere on layer 9) sweeps through them, and the aim
// ray is cast once a frame. A frame is the agents' moves plus World::Step.
//
//   BM_AgentFrame/<N>/1   N = 1,000 and 10,000, with the level data's layer matrix: layer 8 meets
//                         layer 9 only
//   BM_AgentFrame/1000/0  the same without a matrix: every layer meets every layer, so the trigger
//                         capsules meet each other, the agents and the floor
//
// Counters: "ns_per_agent_frame", "allocations_per_frame" (operator new calls in the timed frames). Bar: the
// 10,000 frame at most 11 times the 1,000 one
// ("bar agents_10000_over_1000").

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "bench/support/Bars.h"
#include "bench/support/CountingNew.h"
#include "bench/support/PhysicsBench.h"
#include "platform/core/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/ContactListener.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"

namespace {

using namespace holdout;

constexpr double BarGrowth = 11.0;
constexpr int AgentLayer = 6;
constexpr int VolumeLayer = 8;
constexpr int ExplosionLayer = 9;
constexpr const char* Matrix = R"({"class": "LayerCollisionMatrix", "Ignore": [[8, 0], [8, 6], [8, 8]]})";

class BenchVolume : public Component, public ContactListener {
public:
    void OnTriggerEnter(Collider&) override { ++entries; }
    int entries = 0;
};

struct Agent {
    Transform* transform;
    glm::vec3 velocity;
};

struct Crowd {
    Crowd(int count, bool matrix) : content(bench::MakePhysicsContent(matrix ? Matrix : "")) {
        static const bool registered = [] {
            Registry::Get().Add<BenchVolume>("BenchVolume");
            return true;
        }();
        (void)registered;
        world = bench::MakePhysicsWorld(*content);
        physics = world->GetSystem<Physics>();
        side = std::sqrt(6.0f * static_cast<float>(count));
        SceneObject& floor = world->CreateObject("Floor");
        floor.GetTransform().SetPosition({0.5f * side, -0.5f, 0.5f * side});
        floor.AddComponent<BoxCollider>().Size = {side + 10.0f, 1.0f, side + 10.0f};
        Random random(5);
        for (int i = 0; i < count; ++i) {
            SceneObject& root = world->CreateObject("Agent" + std::to_string(i));
            root.SetLayer(AgentLayer);
            root.GetTransform().SetPosition({random.Range(0.0f, side), 0.0f, random.Range(0.0f, side)});
            auto& body = root.AddComponent<CapsuleCollider>();
            body.Center = {0.0f, 0.9f, 0.0f};
            body.Radius = 0.3f;
            body.Height = 1.8f;
            SceneObject& volume = world->CreateObject("Volume", &root);
            volume.SetLayer(VolumeLayer);
            volume.GetTransform().SetLocalPosition({0.0f, 0.9f, 0.0f});
            auto& trigger = volume.AddComponent<CapsuleCollider>();
            trigger.Radius = 0.5f;
            trigger.Height = 2.0f;
            trigger.IsTrigger = true;
            volume.AddComponent<BenchVolume>();
            const float heading = random.Range(0.0f, 6.2831853f);
            agents.push_back(
                {&root.GetTransform(), 1.2f * glm::vec3(std::sin(heading), 0.0f, std::cos(heading))});
        }
        SceneObject& explosion = world->CreateObject("Explosion");
        explosion.SetLayer(ExplosionLayer);
        auto& blast = explosion.AddComponent<SphereCollider>();
        blast.Radius = 3.0f;
        blast.IsTrigger = true;
        explosionTransform = &explosion.GetTransform();
        // A second of play first: the physics has settled its trees and pairs.
        for (int frame = 0; frame < 60; ++frame) Frame();
    }

    void Frame() {
        const float dt = static_cast<float>(world->GetTime().fixedStep);
        for (Agent& agent : agents) {
            glm::vec3 position = agent.transform->GetLocalPosition() + agent.velocity * dt;
            if (position.x < 0.0f || position.x > side) agent.velocity.x = -agent.velocity.x;
            if (position.z < 0.0f || position.z > side) agent.velocity.z = -agent.velocity.z;
            agent.transform->SetLocalPosition(position);
        }
        ++frames;
        const float sweep = std::fmod(static_cast<float>(frames) * 0.5f, side);
        explosionTransform->SetPosition({sweep, 1.0f, 0.5f * side});
        const float yaw = static_cast<float>(frames) * 0.01f;
        RaycastHit hit;
        const Ray ray({0.5f * side, 1.6f, 0.5f * side}, {std::sin(yaw), 0.0f, std::cos(yaw)});
        benchmark::DoNotOptimize(
            physics->Raycast(ray, std::numeric_limits<float>::infinity(), 1u << AgentLayer, hit));
        world->Step();
    }

    std::unique_ptr<Content> content;
    std::unique_ptr<World> world;
    Physics* physics = nullptr;
    float side = 0.0f;
    std::vector<Agent> agents;
    Transform* explosionTransform = nullptr;
    long long frames = 0;
};

void BM_AgentFrame(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const int count = static_cast<int>(state.range(0));
    const bool matrix = state.range(1) != 0;
    Crowd crowd(count, matrix);
    Clock::duration total{};
    const long long allocationsBefore = bench::AllocationCount().load();
    for (auto _ : state) {
        const auto start = Clock::now();
        crowd.Frame();
        total += Clock::now() - start;
    }
    const double ns = std::chrono::duration<double, std::nano>(total).count() /
                      static_cast<double>(state.iterations()) / count;
    state.counters["ns_per_agent_frame"] = ns;
    state.counters["allocations_per_frame"] =
        static_cast<double>(bench::AllocationCount().load() - allocationsBefore) /
        static_cast<double>(state.iterations());
    if (!matrix) return;
    bench::Figures()["frame_ns_" + std::to_string(count)] = ns * count;
    if (count == 10'000) {
        if (const double* small = bench::FindFigure("frame_ns_1000"))
            bench::HoldBar("agents_10000_over_1000", ns * count / *small, BarGrowth, "x");
        else
            state.SkipWithError("run with 1,000 agents too: the bar holds 10,000 against it");
    }
}

BENCHMARK(BM_AgentFrame)
    ->Args({1'000, 1})
    ->Args({10'000, 1})
    ->Args({1'000, 0})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_BARS_MAIN();
