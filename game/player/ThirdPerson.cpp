/*
 * Forwards reload and death requests to an Animator as triggers, using parameter ids that
 * OnFirstFrame looks up once by name.
 */
#include "game/player/ThirdPerson.h"

#include "platform/animation/Animator.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"

namespace holdout {

void ThirdPerson::Register(Registry& registry) {
    registry.Add<ThirdPerson>("ThirdPerson").Listener<&ThirdPerson::ReloadAnimation>("ReloadAnimation");
}

void ThirdPerson::OnFirstFrame() {
    _animator = Object().GetComponent<Animator>();
    if (const Animator* animator = _animator.Get()) {
        _reloadTrigger = animator->ParameterId("reloadTrigger");
        _deathTrigger = animator->ParameterId("death");
    }
}

void ThirdPerson::ReloadAnimation() {
    Fire(_reloadTrigger);
}

void ThirdPerson::Death() {
    Fire(_deathTrigger);
}

void ThirdPerson::Fire(int trigger) {
    // Without an Animator the ids keep their -1, but this check stops them from being used, so
    // both requests do nothing.
    if (Animator* animator = _animator.Get()) animator->SetTrigger(trigger);
}

}  // namespace holdout
