// Cost of one ray cast into a scene of 1,000 static colliders (boxes and spheres, turned and scaled,
// strewn over an arena 200 x 200 units and 20 high), against testing every collider in turn.
//
//   bench_raycast                  all three below
//   BM_Raycast                     Physics::Raycast, unlimited length, all layers
//   BM_EveryCollider               the baseline: for every collider, its world pose from its transform
//                                  and the ray against its shape (slab test for boxes, quadratic for
//                                  spheres), keeping the nearest
//   BM_RaycastVersusEveryCollider  both, interleaved in one run over the same rays;
//                                  "ratio" = ray cast / baseline, to stay at or below "bar_ratio" (0.1)
//
// The rays start near the middle of the arena at head height and go out in 64 directions, level or
// slightly up or down; both ways must find the same collider for every ray, or the run fails.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/Bars.h"
#include "bench/support/EmptyContent.h"
#include "bench/support/PairedTimes.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsClasses.h"
#include "platform/physics/SphereCollider.h"

namespace {

using namespace holdout;

constexpr int ColliderCount = 1'000;
constexpr int RayCount = 64;
constexpr float Unlimited = std::numeric_limits<float>::infinity();

void RegisterPhysics() {
    static const bool registered = [] {
        Log::SetEcho(false);
        RegisterPhysicsClasses(Registry::Get());
        return true;
    }();
    (void)registered;
}

// The nearest hit of a ray with a box of half extents `half` centred at `centre`, turned by `rotation`.
bool RayBox(const Ray& ray, const glm::vec3& centre, const glm::quat& rotation, const glm::vec3& half,
            float& distance) {
    const glm::quat inverse = glm::inverse(rotation);
    const glm::vec3 origin = inverse * (ray.origin - centre);
    const glm::vec3 direction = inverse * ray.direction;
    float enter = 0.0f;
    float exit = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(direction[axis]) < 1e-12f) {
            if (std::abs(origin[axis]) > half[axis]) return false;
            continue;
        }
        const float a = (-half[axis] - origin[axis]) / direction[axis];
        const float b = (half[axis] - origin[axis]) / direction[axis];
        enter = std::max(enter, std::min(a, b));
        exit = std::min(exit, std::max(a, b));
    }
    if (exit < enter || enter <= 0.0f) return false;
    distance = enter;
    return true;
}

bool RaySphere(const Ray& ray, const glm::vec3& centre, float radius, float& distance) {
    const glm::vec3 offset = ray.origin - centre;
    const float b = glm::dot(offset, ray.direction);
    const float c = glm::dot(offset, offset) - radius * radius;
    const float discriminant = b * b - c;
    if (c <= 0.0f || discriminant < 0.0f) return false;
    const float t = -b - std::sqrt(discriminant);
    if (t <= 0.0f) return false;
    distance = t;
    return true;
}

struct Arena {
    Arena() {
        RegisterPhysics();
        content = bench::MakeEmptyContent();
        world = std::make_unique<World>(*content);
        world->LoadSceneNow(0);
        Random random(7);
        for (int i = 0; i < ColliderCount; ++i) {
            SceneObject& object = world->CreateObject("Collider" + std::to_string(i));
            Transform& transform = object.GetTransform();
            transform.SetPosition(
                {random.Range(-100.0f, 100.0f), random.Range(0.0f, 20.0f), random.Range(-100.0f, 100.0f)});
            transform.SetLocalEulerAngles({random.Range(0.0f, 360.0f), random.Range(0.0f, 360.0f), 0.0f});
            transform.SetLocalScale(glm::vec3(random.Range(0.5f, 2.0f)));
            if (i % 2 == 0) {
                auto& box = object.AddComponent<BoxCollider>();
                box.Size = {random.Range(0.5f, 3.0f), random.Range(0.5f, 3.0f), random.Range(0.5f, 3.0f)};
                boxes.push_back(&box);
            } else {
                auto& sphere = object.AddComponent<SphereCollider>();
                sphere.Radius = random.Range(0.3f, 1.5f);
                spheres.push_back(&sphere);
            }
        }
        physics = world->GetSystem<Physics>();
        // A second of play, as a level would have had: the physics has settled its trees.
        for (int frame = 0; frame < 60; ++frame) world->Step();
        for (int i = 0; i < RayCount; ++i) {
            const float yaw = 2.0f * 3.14159265f * static_cast<float>(i) / RayCount;
            const float rise = 0.05f * static_cast<float>(i % 5 - 2);
            rays.emplace_back(glm::vec3(0.0f, 1.7f, 0.0f), glm::vec3(std::sin(yaw), rise, std::cos(yaw)));
        }
    }

    const Collider* Raycast(const Ray& ray) const {
        RaycastHit hit;
        return physics->Raycast(ray, Unlimited, Physics::AllLayers, hit) ? hit.collider : nullptr;
    }

    // Testing every collider in turn, with its world pose read from its transform.
    [[gnu::noinline]] const Collider* EveryCollider(const Ray& ray) const {
        const Collider* nearest = nullptr;
        float best = Unlimited;
        float distance = 0.0f;
        for (const BoxCollider* box : boxes) {
            const Transform& transform = box->GetTransform();
            const glm::quat rotation = transform.GetRotation();
            const glm::vec3 scale = glm::abs(transform.GetLossyScale());
            const glm::vec3 centre = transform.GetPosition() + rotation * (scale * box->Center);
            if (RayBox(ray, centre, rotation, 0.5f * box->Size * scale, distance) && distance < best) {
                best = distance;
                nearest = box;
            }
        }
        for (const SphereCollider* sphere : spheres) {
            const Transform& transform = sphere->GetTransform();
            const glm::vec3 scale = glm::abs(transform.GetLossyScale());
            const glm::vec3 centre =
                transform.GetPosition() + transform.GetRotation() * (scale * sphere->Center);
            const float radius = sphere->Radius * std::max({scale.x, scale.y, scale.z});
            if (RaySphere(ray, centre, radius, distance) && distance < best) {
                best = distance;
                nearest = sphere;
            }
        }
        return nearest;
    }

    bool Agree() const {
        for (const Ray& ray : rays) {
            if (Raycast(ray) != EveryCollider(ray)) return false;
        }
        return true;
    }

    std::unique_ptr<Content> content;
    std::unique_ptr<World> world;
    Physics* physics = nullptr;
    std::vector<BoxCollider*> boxes;
    std::vector<SphereCollider*> spheres;
    std::vector<Ray> rays;
};

void BM_Raycast(benchmark::State& state) {
    Arena arena;
    if (!arena.Agree()) state.SkipWithError("the ray cast and the baseline disagree");
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(arena.Raycast(arena.rays[i++ % RayCount]));
}

void BM_EveryCollider(benchmark::State& state) {
    Arena arena;
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(arena.EveryCollider(arena.rays[i++ % RayCount]));
}

void BM_RaycastVersusEveryCollider(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Arena arena;
    if (!arena.Agree()) state.SkipWithError("the ray cast and the baseline disagree");
    Clock::duration castTime{};
    Clock::duration everyTime{};
    std::size_t i = 0;
    for (auto _ : state) {
        const Ray& ray = arena.rays[i++ % RayCount];
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(arena.Raycast(ray));
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(arena.EveryCollider(ray));
        const auto t2 = Clock::now();
        castTime += t1 - t0;
        everyTime += t2 - t1;
    }
    const double casts = static_cast<double>(state.iterations());
    const double ratio = bench::ReportPair(state, {"cast_us", castTime, casts},
                                           {"every_collider_us", everyTime, casts}, 0.1, true);
    bench::HoldBar("raycast_over_every_collider",
                   arena.Agree() ? ratio : std::numeric_limits<double>::infinity(), 0.1, "x");
}

BENCHMARK(BM_Raycast);
BENCHMARK(BM_EveryCollider);
BENCHMARK(BM_RaycastVersusEveryCollider);

}  // namespace

BENCHMARK_BARS_MAIN();
