#pragma once

// The vibration switch of the settings panel with its two icons. The icons read any stored "Vibe" but
// 0 as on; the haptic presets are stricter and play only at exactly 1.

#include "game/flow/SingletonBaseClass.h"
#include "platform/core/Handle.h"

namespace holdout {

class Registry;

class HapticManager : public SingletonBaseClass<HapticManager> {
public:
    static void Register(Registry& registry);

    void OnFirstFrame() override;

    // Flips the stored switch between 0 and 1 and shows its icon.
    void SwitchVibe();

    Handle<SceneObject> VibeOnIcon;
    Handle<SceneObject> VibeOffIcon;

private:
    void ShowSwitch();
};

}  // namespace holdout
