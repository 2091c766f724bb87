/*
 * Ties a collider's running state to its place in physics: enabling adds it to the world's
 * Physics, if there is one, and disabling removes it from the Physics that took it.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/physics/BodyEntry.h"
#include "platform/physics/ColliderEntry.h"
#include "platform/physics/Physics.h"

namespace holdout {

// `_physics` and `_entry` are left out of the list, so they start null and two colliders do not
// share one entry.
Collider::Collider(const Collider& other)
    : Component(other), Center(other.Center), IsTrigger(other.IsTrigger) {}

void Collider::Register(Registry& registry) {
    registry.Add<Collider>("Collider")
        .Field<&Collider::Center>("Center")
        .Field<&Collider::IsTrigger>("IsTrigger");
}

RigidBody* Collider::GetAttachedRigidBody() const {
    return _entry && _entry->body ? _entry->body->body : nullptr;
}

void Collider::OnEnable() {
    if (Physics* physics = GetWorld().GetSystem<Physics>()) physics->Add(*this);
}

void Collider::OnDisable() {
    if (_physics) _physics->Remove(*this);
}

}  // namespace holdout
