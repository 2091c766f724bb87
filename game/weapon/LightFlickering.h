#pragma once

// Flickers the light on its own object while the object is active: one more independent toggle timer
// per active frame (see FlickerTimers), all dropped when the object is made inactive.

#include "game/weapon/FlickerTimers.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace holdout {

class Light;
class Registry;

class LightFlickering : public Component {
public:
    static void Register(Registry& registry);

    void OnFirstFrame() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void OnDisable() override;

    // Shortest and longest wait between two toggles, in seconds.
    float minWaitTime = 0.0f;
    float maxWaitTime = 0.0f;

private:
    Handle<Light> MuzzleFlashLight;
    FlickerTimers _flickers;
};

}  // namespace holdout
