#pragma once

// Internal to the physics: what it keeps for one running rigid body: the Bullet body, its compound shape
// (one child per collider that is part of it), and what was last applied, to see what changed.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/physics/Pose.h"

class btCompoundShape;
class btRigidBody;

namespace holdout {

class RigidBody;
struct ColliderEntry;

// The level-data fields of a body as the physics applied them.
struct BodySettings {
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.0f;
    bool useGravity = true;
    bool kinematic = false;

    static BodySettings Of(const RigidBody& body);
    friend bool operator==(const BodySettings&, const BodySettings&) = default;
};

struct BodyEntry {
    BodyEntry(RigidBody& owner, std::uint64_t order, const Pose& worldPose);
    BodyEntry(const BodyEntry&) = delete;
    BodyEntry& operator=(const BodyEntry&) = delete;
    ~BodyEntry();

    // Applies settings, mass and inertia for the present compound; the Bullet body must be out of the world.
    void Apply(const BodySettings& settings, const glm::vec3& gravity);

    RigidBody* body;
    std::uint64_t number;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> rigid;
    // Every collider that is part of this body or reports it (compound children and triggers).
    std::vector<ColliderEntry*> colliders;
    // The layers of its compound children, and the layers any of them meets.
    std::uint32_t layers = 0;
    std::uint32_t meets = 0;
    // Transform::LatestMark() when the pose was last read.
    std::uint64_t readMark = 0;
    BodySettings applied;
    // The pose the Bullet body was last given or wrote back, and the object's pose at the last read.
    Pose pose;
    Pose scenePose;
    // MovePosition and MoveRotation waiting for the next step; `moved` when one was applied at this
    // frame's steps.
    std::optional<glm::vec3> movePosition;
    std::optional<glm::quat> moveRotation;
    bool moved = false;
    // Fast bodies: a step's motion beyond sweepMotion is swept first with a sphere of sweepRadius (0 for a
    // body without colliders). Bullet's own continuous collision leaves compound shapes out.
    float sweepMotion = 0.0f;
    float sweepRadius = 0.0f;
    std::size_t slot = 0;
};

}  // namespace holdout
