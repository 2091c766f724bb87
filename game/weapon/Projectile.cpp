/*
 * Spawns a copy of the prefab at the barrel's position and rotation on each active frame, and
 * pushes it along the barrel's forward direction.
 */
#include "game/weapon/Projectile.h"

#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/RigidBody.h"

namespace holdout {

namespace {

constexpr float LaunchForce = 5000.0f;

}  // namespace

void Projectile::Register(Registry& registry) {
    registry.Add<Projectile>("Projectile")
        .Field<&Projectile::projectilePrefab>("projectilePrefab")
        .Field<&Projectile::barrelEnd>("barrelEnd");
}

void Projectile::OnFrame() {
    const SceneObject* barrel = barrelEnd.Get();
    // Without a prefab or a barrel, nothing is launched.
    if (!projectilePrefab || !barrel) return;
    const Transform& muzzle = barrel->GetTransform();
    SceneObject& launched =
        GetWorld().Instantiate(*projectilePrefab.Get(), muzzle.GetPosition(), muzzle.GetRotation());
    // A prefab without a rigid body still appears but gets no push.
    if (auto* body = launched.GetComponent<RigidBody>()) body->AddForce(muzzle.Forward() * LaunchForce);
}

}  // namespace holdout
