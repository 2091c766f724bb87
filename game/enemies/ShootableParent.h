#pragma once

// The life of anything that can be shot: a zombie, an explosive barrel, the player. It counts life
// down, ignores damage while dead or protected, and reports what happened through three level-wired
// events, so each owner reacts in its own way. Life is copied from Lifespan on the first frame, and
// a shootable is alive from then on until a damage call brings its life to 0 or less; nothing revives
// it. The killing blow raises only a death event: OnDeadEvent for ordinary damage, or
// OnExplosiveDeathEvent (with the explosion's point) for explosion damage.
//
// Level data: "Lifespan" (float, the full life; keep it above 0 for the life ratio to mean anything),
// "_alive" (bool; forced true on the first frame), "OnDeadEvent", "OnDamageEvent" (events),
// "OnExplosiveDeathEvent" (event(vec3)).
// Listeners: TakeDamage(float), SetLifeSpan(float), Protect, Unprotect (also animation events).

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace holdout {

class Registry;

class ShootableParent : public Component {
public:
    static void Register(Registry& registry);

    void OnFirstFrame() override;

    // Ordinary damage (shots, blows).
    void TakeDamage(float damage);
    // Damage from an explosion at the world point `source`.
    void TakeExplosionDamage(float damage, const glm::vec3& source);

    bool IsAlive() const { return _alive; }
    // While protected every damage is ignored.
    void Protect() { _immuned = true; }
    void Unprotect() { _immuned = false; }
    bool IsProtected() const { return _immuned; }
    float GetLife() const { return _life; }
    float GetLifeRatio() const { return _life / Lifespan; }
    // Refills life to a new full life; a dead shootable stays dead.
    void SetLifeSpan(float lifespan);

    float Lifespan = 0.0f;
    PlainEvent OnDeadEvent;
    PlainEvent OnDamageEvent;
    Vec3Event OnExplosiveDeathEvent;

protected:
    void OnDead();
    void OnExplosiveDead(const glm::vec3& source);

private:
    // Lowers life; true when the damage counted (alive and not protected).
    bool Lower(float damage);

    float _life = 0.0f;
    bool _alive = false;
    bool _immuned = false;
};

}  // namespace holdout
