#pragma once

// Internal to the physics: ray casts, sphere overlaps and the character mover's sweeps on Bullet's world,
// with the layer, trigger and self filters that Physics offers.

#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Ray.h"

class btCollisionObject;
class btCollisionWorld;
class btConvexShape;

namespace holdout {

class SceneObject;
struct ColliderEntry;
struct RaycastHit;

bool CastRay(const btCollisionWorld& world, const Ray& ray, float maxDistance, std::uint32_t layerMask,
             bool triggers, RaycastHit& hit);
// Appends the entries of the colliders that overlap the sphere, each once, in the order they entered physics.
void OverlapSphere(btCollisionWorld& world, const glm::vec3& centre, float radius, std::uint32_t layerMask,
                   bool triggers, std::vector<ColliderEntry*>& out);
// Sweeps a convex shape, centred at `centre` and turned by `rotation`, along `delta`, through the
// colliders on the layers of `meets`, but not triggers nor the colliders of `self` and of the objects
// below it. On a hit, `fraction` is the share of `delta` travelled and `normal` faces against the motion.
bool SweepShape(const btCollisionWorld& world, const btConvexShape& shape, const SceneObject& self,
                std::uint32_t meets, const glm::vec3& centre, const glm::quat& rotation,
                const glm::vec3& delta, float& fraction, glm::vec3& normal);

}  // namespace holdout
