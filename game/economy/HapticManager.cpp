/*
 * Holds no copy of the vibration setting: the stored preference is the only state, and ShowSwitch
 * reads it again on the first frame and after each flip.
 */
#include "game/economy/HapticManager.h"

#include "game/flow/PlayerPrefsManager.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"

namespace holdout {

void HapticManager::Register(Registry& registry) {
    registry.Add<HapticManager>("HapticManager")
        .Field<&HapticManager::VibeOnIcon>("VibeOnIcon")
        .Field<&HapticManager::VibeOffIcon>("VibeOffIcon")
        .Listener<&HapticManager::SwitchVibe>("SwitchVibe");
}

void HapticManager::OnFirstFrame() {
    ShowSwitch();
}

void HapticManager::SwitchVibe() {
    // Any value but 0 counts as on, so a stored 2 becomes 0, and the next flip makes it 1.
    PlayerPrefsManager::SetVibe(PlayerPrefsManager::GetVibe() == 0 ? 1 : 0);
    ShowSwitch();
}

void HapticManager::ShowSwitch() {
    const bool on = PlayerPrefsManager::GetVibe() != 0;
    if (SceneObject* icon = VibeOnIcon.Get()) icon->SetActive(on);
    if (SceneObject* icon = VibeOffIcon.Get()) icon->SetActive(!on);
}

}  // namespace holdout
