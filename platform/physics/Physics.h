#pragma once

// The physics of one world, a world system on Bullet: the running colliders and rigid bodies, the fixed
// steps, ray casts and overlaps, and the trigger and contact notices (see ContactListener.h). Look it up
// once: GetWorld().GetSystem<Physics>().
//
// Every frame:
//   BeginFrame  the poses of colliders and bodies are read from their transforms, so this frame's queries
//               see what moved since the last step (in the previous frame's late phases, a scene load).
//   AfterFrame  the poses are read again (what OnFrame moved), MovePosition and MoveRotation are applied,
//               and the world steps in fixed steps of StepSeconds for the frame's time (at most
//               MaxStepsPerFrame; time beyond them is dropped, so a long hitch does not snowball). After
//               the steps every awake dynamic body, and every kinematic body that was moved by
//               MovePosition or MoveRotation, writes its pose to its transform; then the notices collected
//               at each step are delivered.
// A collider that starts running enters with its pose at once. A query sees the poses as of the last
// read: code that moves a collider's transform and queries in the same phase calls SyncTransforms first.
//
// Layers: a layer mask has bit n set for physics layer n (the layer of the collider's own object). Which
// layers touch each other is the level data's LayerCollisionMatrix (every layer meets every layer
// without one); a collider whose object changes layers is placed again at the next read.
//
// Reads skip what did not move: a collider or body is read again only when its transform (or a parent)
// changed since the last read (Transform's change marks) or its fields changed.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Ray.h"
#include "platform/core/WorldSystem.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/LayerCollisionMatrix.h"
#include "platform/physics/RaycastHit.h"

namespace holdout {

class BulletWorld;
class CharacterMover;
class Collider;
class RigidBody;
class World;
struct BodyEntry;
struct ColliderEntry;

// Whether a query sees trigger colliders.
enum class QueryTriggers : std::uint8_t { Ignore, Collide };

class Physics final : public WorldSystem {
public:
    static constexpr std::uint32_t AllLayers = 0xFFFFFFFFu;
    static constexpr float StepSeconds = 1.0f / 60.0f;
    static constexpr int MaxStepsPerFrame = 8;

    // Reads the layer matrix from the world's level data; throws LoadError when it is bad.
    explicit Physics(World& world);
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;
    ~Physics() override;

    FramePhase Phase() const override { return FramePhase::Physics; }
    void BeginFrame() override;
    void AfterFrame() override;

    // The nearest collider on a layer of layerMask that the ray meets within maxDistance (infinity for no
    // limit). A ray that starts inside a collider does not hit that collider.
    bool Raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask, RaycastHit& hit,
                 QueryTriggers triggers = QueryTriggers::Ignore) const;
    // Replaces the contents of `out` with every collider on a layer of layerMask that overlaps the sphere
    // (touching counts), in the order the colliders entered physics; returns how many.
    int OverlapSphere(const glm::vec3& centre, float radius, std::uint32_t layerMask,
                      std::vector<Collider*>& out, QueryTriggers triggers = QueryTriggers::Ignore) const;
    // Reads every collider's and body's pose from its transform now.
    void SyncTransforms();

    glm::vec3 GetGravity() const;
    void SetGravity(const glm::vec3& gravity);

private:
    friend class Collider;
    friend class RigidBody;
    friend class CharacterMover;

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(RigidBody& body);
    void Remove(RigidBody& body);

    // Puts a collider into its body's shape, or into the world on its own; and takes it out again.
    void Place(ColliderEntry& entry);
    void Unplace(ColliderEntry& entry);
    // The nearest running rigid body on the collider's object or above it.
    BodyEntry* FindBody(const Collider& collider) const;
    // After a body's shape or settings changed: mass, inertia, layers and its place in the world.
    void Rebuild(BodyEntry& body);
    // The layers that the collider's own layer meets.
    std::uint32_t MeetsOf(int layer) const { return _meets[static_cast<std::size_t>(layer)]; }

    // Reads poses (and field changes) from the scene into Bullet.
    void ReadScene();
    void ReadBody(BodyEntry& body);
    void ReadCollider(ColliderEntry& entry);
    // Gives MovePosition and MoveRotation to Bullet, just before the steps.
    void ApplyMoves();
    // Before a step: moves each fast body up to the first obstacle on its way, if any.
    void SweepFastBodies();
    // Writes the poses of bodies that Bullet moved to their transforms.
    void WriteBack();

    // The character mover's sweep: how far (0 to 1) its capsule gets along `delta` from `centre`, and the
    // normal of what stops it.
    bool Sweep(const CharacterMover& mover, const glm::vec3& centre, const glm::vec3& delta, float& fraction,
               glm::vec3& normal) const;

    World& _world;
    LayerCollisionMatrix::Rows _meets;
    std::unique_ptr<BulletWorld> _bullet;
    std::vector<std::unique_ptr<ColliderEntry>> _colliders;
    std::vector<std::unique_ptr<BodyEntry>> _bodies;
    ContactTracker _contacts;
    std::vector<TouchingPair> _touching;
    // Room for queries to work in, so that they do not allocate.
    mutable std::vector<ColliderEntry*> _found;
    // Transform::LatestMark() when the last read of the scene ended.
    std::uint64_t _readThrough = 0;
    double _unsteppedTime = 0.0;
    std::uint64_t _steps = 0;
    std::uint64_t _nextNumber = 1;
};

}  // namespace holdout
