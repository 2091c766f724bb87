/*
 * Relays what happens to the animated model: clip events go to the Zombie, explosion contacts go
 * straight to its ShootableParent, and an empty handle drops the call.
 */
#include "game/enemies/ZombieAnimationTrigger.h"

#include "game/enemies/ShootableParent.h"
#include "game/enemies/Zombie.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

namespace holdout {

void ZombieAnimationTrigger::Register(Registry& registry) {
    using T = ZombieAnimationTrigger;
    registry.Add<T>("ZombieAnimationTrigger")
        .Field<&T::ZombieObject>("ZombieObject")
        .Field<&T::ZombieShootable>("ZombieShootable")
        .AnimationEvent<&T::Attack>("Attack")
        .AnimationEvent<&T::HitAnimationDone>("HitAnimationDone");
}

void ZombieAnimationTrigger::OnCreate() {
    // Interned once, so each contact compares ids instead of text.
    _explosionTag = Tags::Intern("Explosion");
}

void ZombieAnimationTrigger::OnTriggerEnter(Collider& other) {
    SceneObject& source = other.Object();
    if (!source.CompareTag(_explosionTag)) return;
    // Each entering volume costs 50 life, so a zombie with 120 goes to 70, 20 and then -30, and
    // dies at the third.
    if (ShootableParent* life = ZombieShootable.Get())
        life->TakeExplosionDamage(ExplosionDamage, source.GetTransform().GetPosition());
}

void ZombieAnimationTrigger::Attack() {
    if (Zombie* zombie = ZombieObject.Get()) zombie->Attack();
}

void ZombieAnimationTrigger::HitAnimationDone() {
    if (Zombie* zombie = ZombieObject.Get()) zombie->ResumeAnimation();
}

}  // namespace holdout
