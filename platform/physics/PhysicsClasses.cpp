/*
 * Enters the collider, mover, rigid body and layer matrix classes in the registry, then adds a
 * kind of world system whose factory builds a Physics for the world it is given.
 */
#include "platform/physics/PhysicsClasses.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerCollisionMatrix.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"

namespace holdout {

void RegisterPhysicsClasses(Registry& registry) {
    Collider::Register(registry);
    BoxCollider::Register(registry);
    SphereCollider::Register(registry);
    CapsuleCollider::Register(registry);
    CharacterMover::Register(registry);
    RigidBody::Register(registry);
    LayerCollisionMatrix::Register(registry);
    // Nothing is built here; a bad layer matrix throws when the lambda is called.
    WorldSystem::AddKind([](World& world) { return std::make_unique<Physics>(world); });
}

}  // namespace holdout
