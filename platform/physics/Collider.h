#pragma once

// Base of the collision volumes (box, sphere, capsule, and the character mover's capsule).
//
// A collider takes part in physics while it runs: it enters the world's physics when it is enabled
// and leaves it when it is disabled or destroyed. Its object's physics layer (0 to 31) decides which ray
// casts and overlaps see it and which colliders it meets (LayerCollisionMatrix.h), and its object's world
// scale scales it.
//
// A collider on an object with a running rigid body, or below one, is part of the nearest such body
// and moves with it (it is settled when either of the two starts running: a collider moved under another
// body with SetParent keeps its old one until it is switched off and on). Any other collider is static:
// it follows its object's transform, which the physics reads at the start of every frame and before
// every step (Physics::SyncTransforms reads it at once). Field changes are read at the same times. A
// trigger blocks nothing; it reports what enters and leaves it (see ContactListener.h).
//
// Level data: "Center" (vec3, the shape's offset in local space), "IsTrigger" (bool).

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/physics/ColliderShape.h"

namespace holdout {

class Physics;
class Registry;
class RigidBody;
struct ColliderEntry;

class Collider : public Component {
public:
    glm::vec3 Center{0.0f};
    bool IsTrigger = false;

    Collider() = default;
    // A copy is a new collider with the same data; it enters physics on its own when it runs.
    Collider(const Collider& other);

    // The shape in local space, before scaling.
    virtual ColliderShape Shape() const = 0;

    // The rigid body this collider is part of or reports (a trigger below a body), or nullptr. Only a
    // running collider has one.
    RigidBody* GetAttachedRigidBody() const;

    void OnEnable() override;
    void OnDisable() override;

    static void Register(Registry& registry);

private:
    friend class Physics;
    friend class CharacterMover;

    Physics* _physics = nullptr;
    ColliderEntry* _entry = nullptr;
};

}  // namespace holdout
