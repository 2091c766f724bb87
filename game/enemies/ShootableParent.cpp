#include "game/enemies/ShootableParent.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Trace.h"

namespace holdout {

namespace {
// Life is shown as a share of the full life, which only means something for a full life above 0.
DataProblem CheckLifespan(const Component& component, const Content&) {
    const float lifespan = static_cast<const ShootableParent&>(component).Lifespan;
    if (lifespan > 0.0f) return {};
    return {"Lifespan", fmt::format("Lifespan, the full life, must be above 0, found {}", lifespan)};
}
}  // namespace

void ShootableParent::Register(Registry& registry) {
    using S = ShootableParent;
    registry.Add<S>("ShootableParent")
        .Check(&CheckLifespan)
        .Field<&S::Lifespan>("Lifespan")
        .Field<&S::_alive>("_alive")
        .Field<&S::OnDeadEvent>("OnDeadEvent")
        .Field<&S::OnDamageEvent>("OnDamageEvent")
        .Field<&S::OnExplosiveDeathEvent>("OnExplosiveDeathEvent")
        .Listener<&S::TakeDamage>("TakeDamage")
        .Listener<&S::SetLifeSpan>("SetLifeSpan")
        .Listener<&S::Protect>("Protect")
        .Listener<&S::Unprotect>("Unprotect")
        .AnimationEvent<&S::Protect>("Protect")
        .AnimationEvent<&S::Unprotect>("Unprotect");
}

void ShootableParent::OnFirstFrame() {
    // Protection set before the first frame is kept.
    _alive = true;
    // A SetLifeSpan call made before the first frame is not lost here, since it changes Lifespan
    // too.
    _life = Lifespan;
}

void ShootableParent::TakeDamage(float damage) {
    if (!Lower(damage)) return;
    // With 10 life left, a hit of 10 kills, while a hit of 4 leaves 6 and raises only the damage
    // event.
    if (_life <= 0.0f)
        OnDead();
    else
        OnDamageEvent.Raise();
}

void ShootableParent::TakeExplosionDamage(float damage, const glm::vec3& source) {
    if (!Lower(damage)) return;
    if (_life <= 0.0f)
        OnExplosiveDead(source);
    else
        OnDamageEvent.Raise();
}

void ShootableParent::SetLifeSpan(float lifespan) {
    Lifespan = lifespan;
    _life = lifespan;
}

bool ShootableParent::Lower(float damage) {
    if (_immuned || !_alive) return false;
    // Not clamped: a negative amount raises life past Lifespan.
    _life -= damage;
    // A killing blow leaves no life: death forces it to 0 right after.
    Trace::Write("damage",
                 {{"object", Object().GetName()}, {"damage", damage}, {"life", std::max(_life, 0.0f)}});
    return true;
}

void ShootableParent::OnDead() {
    // Drops the excess of the blow, so 10 life hit for 25 ends at 0 and not at -15.
    _life = 0.0f;
    // Cleared before the event is raised, so a listener that deals damage again is refused and the
    // death is not reported twice.
    _alive = false;
    Trace::Write("death", {{"object", Object().GetName()}, {"explosive", false}});
    OnDeadEvent.Raise();
}

void ShootableParent::OnExplosiveDead(const glm::vec3& source) {
    _life = 0.0f;
    _alive = false;
    Trace::Write("death", {{"object", Object().GetName()}, {"explosive", true}});
    OnExplosiveDeathEvent.Raise(source);
}

}  // namespace holdout
