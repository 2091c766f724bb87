/*
 * Adds the weapon components to the registry by calling the static Register of each class in turn,
 * so a new component needs both its include and its call here. MuzzleFlashFlicker has no call,
 * because its constructor is protected and level objects carry MuzzzleFlash1 or MuzzzleFlash2
 * instead.
 */
#include "game/weapon/WeaponClasses.h"

#include "game/weapon/Destroy.h"
#include "game/weapon/DestroyExplosion.h"
#include "game/weapon/DestructibleObject.h"
#include "game/weapon/FadeAway.h"
#include "game/weapon/Grenade.h"
#include "game/weapon/GrenadeSlot.h"
#include "game/weapon/GunSounds.h"
#include "game/weapon/Gun_Controller.h"
#include "game/weapon/LightFlickering.h"
#include "game/weapon/MuzzzleFlash1.h"
#include "game/weapon/MuzzzleFlash2.h"
#include "game/weapon/Projectile.h"
#include "game/weapon/ProjectileDestoy.h"
#include "game/weapon/ShellEject.h"
#include "game/weapon/ThrowGrenade.h"
#include "game/weapon/WeaponSway.h"

namespace holdout {

// The calls run in sequence on one registry and need no component instance. Keep a class after the
// classes it derives from when adding a line.
void RegisterWeaponClasses(Registry& registry) {
    Gun_Controller::Register(registry);
    GunSounds::Register(registry);
    GrenadeSlot::Register(registry);
    LightFlickering::Register(registry);
    MuzzzleFlash1::Register(registry);
    MuzzzleFlash2::Register(registry);
    ShellEject::Register(registry);
    WeaponSway::Register(registry);
    Grenade::Register(registry);
    ThrowGrenade::Register(registry);
    ProjectileDestoy::Register(registry);
    Projectile::Register(registry);
    DestructibleObject::Register(registry);
    Destroy::Register(registry);
    DestroyExplosion::Register(registry);
    FadeAway::Register(registry);
}

}  // namespace holdout
