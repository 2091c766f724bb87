/*
 * Carries out a blast in a fixed order: the effect, then the props, then the push on rigid bodies.
 * One centre point, read at the start, serves all the steps, and both sphere searches cover every
 * layer and include trigger colliders.
 */
#include "game/weapon/Explosion.h"

#include <vector>

#include "game/weapon/DestructibleObject.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"

namespace holdout {

void Explode(Component& source, const TemplateRef& explosionEffect, float radius, float force) {
    World& world = source.GetWorld();
    const Transform& transform = source.GetTransform();
    const glm::vec3 centre = transform.GetPosition();
    if (explosionEffect) world.Instantiate(*explosionEffect.Get(), centre, transform.GetRotation());

    const Physics* physics = world.GetSystem<Physics>();
    std::vector<Collider*> found;
    physics->OverlapSphere(centre, radius, Physics::AllLayers, found, QueryTriggers::Collide);
    for (Collider* collider : found) {
        // A prop with several colliders in range can turn up once for each of them; its Destroy
        // ignores the repeats.
        if (auto* prop = collider->Object().GetComponent<DestructibleObject>()) prop->Destroy();
    }
    // Asked again: breaking a prop may have brought new colliders (its broken version) into the blast.
    physics->OverlapSphere(centre, radius, Physics::AllLayers, found, QueryTriggers::Collide);
    for (Collider* collider : found) {
        if (auto* body = collider->Object().GetComponent<RigidBody>())
            body->AddExplosionForce(force, centre, radius, 0.0f);
    }
}

}  // namespace holdout
