/*
 * Copies the grenade at the start point's pose and pushes the copy's body once, in the same frame.
 */
#include "game/weapon/ThrowGrenade.h"

#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/RigidBody.h"

namespace holdout {

void ThrowGrenade::Register(Registry& registry) {
    registry.Add<ThrowGrenade>("ThrowGrenade")
        .Field<&ThrowGrenade::grenade>("grenade")
        .Field<&ThrowGrenade::startPoint>("startPoint")
        .Field<&ThrowGrenade::throwForce>("throwForce");
}

void ThrowGrenade::OnFrame() {
    const SceneObject* start = startPoint.Get();
    // Both come from level data and may be unset; then nothing is thrown.
    if (!grenade || !start) return;
    const Transform& hand = start->GetTransform();
    SceneObject& thrown = GetWorld().Instantiate(*grenade.Get(), hand.GetPosition(), hand.GetRotation());
    // An impulse acts at once and is divided by the body's mass: 15 on a mass of 3 adds a speed of
    // 5.
    if (auto* body = thrown.GetComponent<RigidBody>())
        body->AddForce(hand.Forward() * throwForce, ForceMode::Impulse);
}

}  // namespace holdout
