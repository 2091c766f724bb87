#pragma once

// Internal to the physics: the Bullet world and the rules of who touches whom.
//
// Pairs: two colliders of one object, or of one rigid body, never touch, nor do colliders whose layers
// do not meet (see LayerCollisionMatrix.h). Otherwise a pair is looked at when one side is a trigger
// (triggers see every collider, static ones and other triggers too) or one side is a dynamic body;
// static colliders and kinematic bodies do not touch each other. A pair is looked at again each step
// while a trigger or an awake body is in it.
//
// Every collision object knows the pairs it is in (its slot in Bullet's user index 2), so that taking
// one out of the world costs what it touches, not what the world holds. Objects of their own (static
// colliders, triggers, movers) live in the broadphase only, with bounds kept a little larger than their
// shapes: one that does not move costs a step nothing, one that walks about moves its bounds every few
// frames.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/physics/LayerCollisionMatrix.h"

class btCollisionObject;
class btDiscreteDynamicsWorld;
class btRigidBody;

namespace holdout {

struct TouchingPair;

class BulletWorld {
public:
    explicit BulletWorld(const LayerCollisionMatrix::Rows& meets);
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;
    ~BulletWorld();

    // The Bullet world, with every object added so far in it.
    btDiscreteDynamicsWorld& Dynamics() const;

    // Static colliders, triggers and movers: collision objects of their own.
    void AddObject(btCollisionObject& object);
    // Also wakes every body that touched the object, so that nothing rests on what is gone.
    void RemoveObject(btCollisionObject& object);
    void AddBody(btRigidBody& body);
    void RemoveBody(btRigidBody& body);
    // After an object's pose or shape was set from outside the steps.
    void UpdateBounds(btCollisionObject& object);

    void Step(float seconds);
    // Appends every pair of colliders in contact after the last step that a listener can hear (see
    // ColliderEntry::Heard); `step` counts the steps, so that each collider is asked once per step.
    void FindTouching(std::vector<TouchingPair>& out, std::uint64_t step) const;

private:
    struct Parts;
    // Puts the objects waiting since AddObject into the broadphase.
    void Settle() const;
    void WakeTouching(const btCollisionObject& object);

    std::unique_ptr<Parts> _parts;
};

}  // namespace holdout
