#pragma once

// Sits on the zombie's animated model, next to its animator and collision volume. It passes the clips'
// animation events on to the zombie (Attack at the strike of each attack clip, HitAnimationDone at the
// end of "Hit"), and takes 50 life from the zombie each time a volume tagged "Explosion" enters its
// volume, as explosion damage from that volume's object. Other volumes do nothing.
//
// Level data: "ZombieObject" (Zombie), "ZombieShootable" (ShootableParent), both of the same zombie.
// Animation events: Attack, HitAnimationDone.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Tags.h"
#include "platform/physics/ContactListener.h"

namespace holdout {

class Registry;
class ShootableParent;
class Zombie;

class ZombieAnimationTrigger : public Component, public ContactListener {
public:
    static constexpr float ExplosionDamage = 50.0f;

    static void Register(Registry& registry);

    void OnCreate() override;
    void OnTriggerEnter(Collider& other) override;

    void Attack();
    void HitAnimationDone();

    Handle<Zombie> ZombieObject;
    Handle<ShootableParent> ZombieShootable;

private:
    TagId _explosionTag = Tags::Untagged;
};

}  // namespace holdout
