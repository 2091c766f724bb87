/*
 * Counts a fuse down in frame time and, once it reaches zero, sets off the shared blast and asks
 * the world to remove the grenade.
 */
#include "game/weapon/Grenade.h"

#include "game/weapon/Explosion.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace holdout {

void Grenade::Register(Registry& registry) {
    registry.Add<Grenade>("Grenade")
        .Field<&Grenade::delay>("delay")
        .Field<&Grenade::radius>("radius")
        .Field<&Grenade::force>("force")
        .Field<&Grenade::explosionEffect>("explosionEffect");
}

void Grenade::OnFirstFrame() {
    countdown = delay;
}

void Grenade::OnFrame() {
    countdown -= GetTime().deltaTime;
    // The flag keeps any frame that still runs after the blast from exploding the grenade a second
    // time.
    if (countdown > 0.0f || hasExploded) return;
    Explode(*this, explosionEffect, radius, force);
    GetWorld().Destroy(Object());
    hasExploded = true;
}

}  // namespace holdout
