#pragma once

// Internal to the physics: what it keeps for one running collider. A collider is either a child of its
// rigid body's compound shape, or has a collision object of its own (static colliders, triggers, the
// character mover). A Bullet collision object's user pointer leads back to its entry, its user index
// says which kind of entry that is; a compound child shape's user pointer leads to its collider's entry.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/physics/ColliderShape.h"
#include "platform/physics/Pose.h"

class btCollisionObject;
class btCollisionShape;
class btTransform;
class btVector3;

namespace holdout {

class Collider;
struct BodyEntry;

enum EntryKind : int { ColliderEntryKind = 1, BodyEntryKind = 2 };

struct ColliderEntry {
    ColliderEntry(Collider& owner, std::uint64_t order);
    ColliderEntry(const ColliderEntry&) = delete;
    ColliderEntry& operator=(const ColliderEntry&) = delete;
    ~ColliderEntry();

    // Builds `shape` from `built` at a world scale.
    void BuildShape(const glm::vec3& scale);
    // The bounds of the shape at `transform` (its centre's), to the bit as the shape's own getAabb gives
    // them, from `reach` alone.
    void Bounds(const btTransform& transform, btVector3& low, btVector3& high) const;
    // The shape's centre for `pose`: in world space for an own object, in the body's space for a child.
    btTransform CentreTransform() const;
    bool InCompound() const { return !object; }
    // Whether a query for these layers, with or without triggers, sees this collider.
    bool Matches(std::uint32_t layerMask, bool triggers) const;
    std::uint32_t LayerBit() const { return 1u << layer; }
    // Whether a contact listener can hear this collider's notices: one on its object or on its body's
    // object (switched off or not). Asked once per step: `step` numbers the steps.
    bool Heard(std::uint64_t step);

    // First, side by side: what a read of the scene checks for a collider that did not move.
    Collider* collider;
    // Transform::LatestMark() when the pose was last read.
    std::uint64_t readMark = 0;
    // What the shape was built from, and whether it was placed as a trigger.
    ColliderShape built;
    bool trigger = false;
    // A character mover keeps its own object even below a rigid body.
    bool standalone = false;
    // Its object's layer as placed, and the layers that layer meets.
    int layer = 0;
    std::uint32_t meets = 0xFFFFFFFFu;
    // Colliders are numbered in the order they entered physics; notices and overlaps follow that order.
    std::uint64_t number;
    // The body this collider is part of or (as a trigger) reports; nullptr for a static collider.
    BodyEntry* body = nullptr;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;
    // The last step Heard was asked at, and its answer then.
    std::uint64_t heardStep = 0;
    bool heard = false;
    // The object's world pose (own object) or its pose in the body's space (compound child), as built.
    Pose pose;
    // How far the shape reaches from its centre: along its own axes (a box's half size with its margin,
    // a capsule's half extents), or along the world's for a sphere (`turns` false). Kept from when the
    // shape was built, so that a moved collider's bounds need nothing from the shape.
    float reach[3] = {0.0f, 0.0f, 0.0f};
    bool turns = true;
    // Index in the physics' list of entries.
    std::size_t slot = 0;
};

// The collider entry behind a collision object (for a rigid body: its compound's child at childIndex), or
// nullptr.
ColliderEntry* EntryOf(const btCollisionObject& object, int childIndex);

}  // namespace holdout
