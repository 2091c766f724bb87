/*
 * Toggles one animator bool and keeps no copy of it: a call reads the current value from the
 * animator and writes back its opposite.
 */
#include "game/economy/SettingsManager.h"

#include "platform/animation/Animator.h"
#include "platform/core/Registry.h"

namespace holdout {

void SettingsManager::Register(Registry& registry) {
    registry.Add<SettingsManager>("SettingsManager")
        .Field<&SettingsManager::Anim>("Anim")
        .Listener<&SettingsManager::OpenCloseSettings>("OpenCloseSettings");
}

void SettingsManager::OpenCloseSettings() {
    Animator* animator = Anim.Get();
    if (!animator) return;
    // The flag, not the id, marks the lookup as done, so whatever id comes back is kept.
    if (!_openResolved) {
        _openId = animator->ParameterId("Open");
        _openResolved = true;
    }
    animator->SetBool(_openId, !animator->GetBool(_openId));
}

}  // namespace holdout
