#include "game/weapon/LightFlickering.h"

#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Light.h"

namespace holdout {

void LightFlickering::Register(Registry& registry) {
    registry.Add<LightFlickering>("LightFlickering")
        .Field<&LightFlickering::minWaitTime>("minWaitTime")
        .Field<&LightFlickering::maxWaitTime>("maxWaitTime");
}

void LightFlickering::OnFirstFrame() {
    MuzzleFlashLight = Object().GetComponent<Light>();
}

void LightFlickering::OnFrame() {
    _flickers.Start(GetWorld().GetRandom(), GetTime(), minWaitTime, maxWaitTime);
}

void LightFlickering::OnLateFrame() {
    if (!_flickers.Toggle(GetWorld().GetRandom(), GetTime(), minWaitTime, maxWaitTime)) return;
    if (Light* light = MuzzleFlashLight.Get()) light->SetEnabled(!light->IsEnabled());
}

void LightFlickering::OnDisable() {
    _flickers.Clear();
}

}  // namespace holdout
