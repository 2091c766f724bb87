// Cost of the single aim ray: rays from the player's head at the origin out over an arena of 600 static
// props (boxes, spheres and capsules, turned and scaled) with 300 zombie capsules standing between them,
// against Bullet's own closest-hit ray test (its general convex ray test per shape) on a Bullet world
// that holds the same shapes.
//
//   BM_Ray                 Physics::Raycast, unlimited, all layers
//   BM_BulletRay           the reference: btCollisionWorld::rayTest with the closest-hit callback
//   BM_RayVersusBullet     both, interleaved over the same rays; "ratio" = ray / reference, to stay at
//                          or below "bar_ratio" ("bar ray_over_bullet")
//
// Both must meet the same object with every ray, or the run fails.

#include <benchmark/benchmark.h>

#include <btBulletCollisionCommon.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/Bars.h"
#include "bench/support/PairedTimes.h"
#include "bench/support/PhysicsBench.h"
#include "platform/core/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"

namespace {

using namespace holdout;

// Things are numbered 0 to 899: an index below 600 is a prop, the rest are zombies. The same
// number identifies a thing in the game's world and in the Bullet one.
constexpr int PropCount = 600;
constexpr int ZombieCount = 300;
constexpr int RayCount = 64;
constexpr double BarRatio = 0.5;
// Doubles as the result of a cast that meets nothing, in both Cast methods.
constexpr float Unlimited = std::numeric_limits<float>::infinity();

// The same shapes in a Bullet world of their own.
struct BulletReference {
    // The collision world keeps pointers to the other three, so they are declared before it:
    // members are built in declaration order and destroyed in reverse.
    BulletReference() : dispatcher(&configuration), world(&dispatcher, &broadphase, &configuration) {}
    ~BulletReference() {
        // The vectors are declared after the world and so die first. Without this loop the world's
        // destructor would walk pointers to freed collision objects.
        for (auto& object : objects) world.removeCollisionObject(object.get());
    }

    // Takes the shape with its scale already worked into its dimensions. Arena calls this exactly
    // once per thing, in order, which makes a position in `objects` equal to the thing's number; a
    // skipped or extra call would break Agree.
    void Add(std::unique_ptr<btCollisionShape> shape, const glm::vec3& centre, const glm::quat& rotation) {
        auto object = std::make_unique<btCollisionObject>();
        // Shape and transform have to be set before the object is added, because Bullet computes
        // its broadphase bounds from them at that moment.
        object->setCollisionShape(shape.get());
        object->setWorldTransform(btTransform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w),
                                              btVector3(centre.x, centre.y, centre.z)));
        world.addCollisionObject(object.get());
        shapes.push_back(std::move(shape));
        objects.push_back(std::move(object));
    }

    // The index of the object met first, or -1.
    int Hit(const Ray& ray, float length) {
        const btVector3 from(ray.origin.x, ray.origin.y, ray.origin.z);
        const glm::vec3 end = ray.GetPoint(length);
        const btVector3 to(end.x, end.y, end.z);
        btCollisionWorld::ClosestRayResultCallback callback(from, to);
        world.rayTest(from, to, callback);
        // On a miss m_collisionObject stays null and matches no entry. The linear search is
        // affordable because only Agree calls Hit, outside the timed loops.
        for (std::size_t i = 0; i < objects.size(); ++i) {
            if (objects[i].get() == callback.m_collisionObject) return static_cast<int>(i);
        }
        return -1;
    }

    // The timed counterpart of Hit, without the search for the index. Bullet reports a fraction of
    // the segment, so 0.1 of a 500 unit ray comes back as 50.
    float Cast(const Ray& ray, float length) {
        const btVector3 from(ray.origin.x, ray.origin.y, ray.origin.z);
        const glm::vec3 end = ray.GetPoint(length);
        const btVector3 to(end.x, end.y, end.z);
        btCollisionWorld::ClosestRayResultCallback callback(from, to);
        world.rayTest(from, to, callback);
        return callback.hasHit() ? callback.m_closestHitFraction * length : Unlimited;
    }

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btCollisionWorld world;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
};

struct Arena {
    Arena() : content(bench::MakePhysicsContent()) {
        world = bench::MakePhysicsWorld(*content);
        physics = world->GetSystem<Physics>();
        // The seed is constant, so the Arena that each benchmark builds for itself holds the same
        // things. Draws inside braces run left to right; adding or reordering one changes
        // everything after it.
        Random random(3);
        for (int i = 0; i < PropCount + ZombieCount; ++i) {
            SceneObject& object = world->CreateObject("Thing" + std::to_string(i));
            Transform& transform = object.GetTransform();
            const glm::vec3 position{random.Range(-60.0f, 60.0f), random.Range(0.0f, 6.0f),
                                     random.Range(-60.0f, 60.0f)};
            transform.SetPosition(position);
            const bool zombie = i >= PropCount;
            if (!zombie)
                transform.SetLocalEulerAngles({random.Range(0.0f, 360.0f), random.Range(0.0f, 360.0f), 0.0f});
            // Read back from the transform instead of being worked out from the angles, so that
            // Bullet gets the very same turn whatever order the Euler angles apply in.
            const glm::quat rotation = transform.GetRotation();
            // One factor for all three axes keeps spheres and capsules true to shape, so the
            // reference can simply multiply its dimensions by it.
            const float scale = zombie ? 1.0f : random.Range(0.5f, 2.0f);
            transform.SetLocalScale(glm::vec3(scale));
            // Props go by i % 3: 0 is a box, 1 a sphere, 2 a capsule. The zombie test comes first,
            // so 600 is a capsule although 600 % 3 is 0.
            if (zombie || i % 3 == 2) {
                auto& capsule = object.AddComponent<CapsuleCollider>();
                indexOf[&capsule] = i;
                capsule.Radius = zombie ? 0.3f : random.Range(0.2f, 0.8f);
                capsule.Height = zombie ? 1.8f : random.Range(1.0f, 4.0f);
                const float radius = capsule.Radius * scale;
                // Bullet's capsule height runs between the centres of the two caps, while Height
                // here runs from end to end. A zombie of height 1.8 and radius 0.3 becomes 1.8 -
                // 0.6 = 1.2.
                reference.Add(
                    std::make_unique<btCapsuleShape>(radius, capsule.Height * scale - 2.0f * radius),
                    position, rotation);
            } else if (i % 3 == 0) {
                auto& box = object.AddComponent<BoxCollider>();
                indexOf[&box] = i;
                box.Size = {random.Range(0.5f, 3.0f), random.Range(0.5f, 3.0f), random.Range(0.5f, 3.0f)};
                // Bullet's box takes half extents: a side of 2 at scale 1.5 gives 1.5.
                const glm::vec3 half = 0.5f * box.Size * scale;
                reference.Add(std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z)), position,
                              rotation);
            } else {
                auto& sphere = object.AddComponent<SphereCollider>();
                indexOf[&sphere] = i;
                sphere.Radius = random.Range(0.3f, 1.5f);
                reference.Add(std::make_unique<btSphereShape>(sphere.Radius * scale), position, rotation);
            }
        }
        // Stepping before any ray keeps the cost of taking in the new colliders out of the
        // timings.
        for (int frame = 0; frame < 60; ++frame) world->Step();
        reference.world.updateAabbs();
        for (int i = 0; i < RayCount; ++i) {
            const float yaw = 2.0f * 3.14159265f * static_cast<float>(i) / RayCount;
            // Cycles through -0.08, -0.04, 0, 0.04 and 0.08, so neighbouring headings differ in
            // slope. The direction is then normalised, which lets a ray parameter be read as a
            // distance.
            const float rise = 0.04f * static_cast<float>(i % 5 - 2);
            rays.emplace_back(glm::vec3(0.0f, 1.6f, 0.0f),
                              glm::normalize(glm::vec3(std::sin(yaw), rise, std::cos(yaw))));
        }
    }

    float Cast(const Ray& ray) const {
        RaycastHit hit;
        return physics->Raycast(ray, Unlimited, Physics::AllLayers, hit) ? hit.distance : Unlimited;
    }

    // Both casts (the reference's over a length that reaches past the arena) meet the same thing. Distances
    // are not compared: Bullet's convex cast stops within a tolerance of the surface.
    bool Agree() {
        for (const Ray& ray : rays) {
            RaycastHit hit;
            // Both sides use -1 for a miss, so a ray that meets nothing in either world counts as
            // agreement.
            const int ours =
                physics->Raycast(ray, Unlimited, Physics::AllLayers, hit) ? indexOf.at(hit.collider) : -1;
            if (ours != reference.Hit(ray, 500.0f)) return false;
        }
        return true;
    }

    std::unique_ptr<Content> content;
    std::unique_ptr<World> world;
    Physics* physics = nullptr;
    BulletReference reference;
    std::vector<Ray> rays;
    std::map<const Collider*, int> indexOf;
};

void BM_Ray(benchmark::State& state) {
    // Built anew on each call of the function, but ahead of the loop, so its cost is not timed.
    Arena arena;
    if (!arena.Agree()) {
        state.SkipWithError("the ray and the reference disagree");
        return;
    }
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(arena.Cast(arena.rays[i++ % RayCount]));
}

void BM_BulletRay(benchmark::State& state) {
    Arena arena;
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(arena.reference.Cast(arena.rays[i++ % RayCount], 500.0f));
}

void BM_RayVersusBullet(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Arena arena;
    if (!arena.Agree()) {
        // Infinity exceeds the bar, so a disagreement shows up there as well as in the skipped
        // run.
        bench::HoldBar("ray_over_bullet", std::numeric_limits<double>::infinity(), BarRatio, "x");
        state.SkipWithError("the ray and the reference disagree");
        return;
    }
    Clock::duration oursTime{};
    Clock::duration theirsTime{};
    std::size_t i = 0;
    for (auto _ : state) {
        const Ray& ray = arena.rays[i++ % RayCount];
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(arena.Cast(ray));
        // Ends the first interval and starts the second. Casting the same ray back to back exposes
        // both sides to the same drift in machine speed.
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(arena.reference.Cast(ray, 500.0f));
        const auto t2 = Clock::now();
        oursTime += t1 - t0;
        theirsTime += t2 - t1;
    }
    const double casts = static_cast<double>(state.iterations());
    bench::ReportPair(state, {"ray_ns", oursTime, casts}, {"bullet_ns", theirsTime, casts}, BarRatio);
    // Has to follow ReportPair, which fills in "ratio": reading a missing counter would create one
    // with the value 0, and that would pass the bar.
    bench::HoldBar("ray_over_bullet", state.counters["ratio"], BarRatio, "x");
}

BENCHMARK(BM_Ray);
BENCHMARK(BM_BulletRay);
BENCHMARK(BM_RayVersusBullet);

}  // namespace

BENCHMARK_BARS_MAIN();
