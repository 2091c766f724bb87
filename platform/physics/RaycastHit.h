#pragma once

// What a ray cast met: the collider, the object that counts as hit and where.

#include <glm/vec3.hpp>

namespace holdout {

class Collider;
class RigidBody;
class SceneObject;

struct RaycastHit {
    Collider* collider = nullptr;
    // The rigid body the collider is part of, or nullptr for a static collider.
    RigidBody* rigidBody = nullptr;
    // The object hit: the rigid body's object when the collider is part of one, else the collider's own.
    SceneObject* body = nullptr;
    glm::vec3 point{0.0f};
    // The surface normal at the point, in world space, facing the ray.
    glm::vec3 normal{0.0f};
    // From the ray's origin to the point, in world units.
    float distance = 0.0f;
};

}  // namespace holdout
