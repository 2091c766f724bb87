/*
 * Supplies the shared flicker with the Light on the component's own object, and registers the
 * inherited wait times as level data.
 */
#include "game/weapon/LightFlickering.h"

#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Light.h"

namespace holdout {

void LightFlickering::Register(Registry& registry) {
    registry.Add<LightFlickering>("LightFlickering")
        .Field<&LightFlickering::minWaitTime>("minWaitTime")
        .Field<&LightFlickering::maxWaitTime>("maxWaitTime");
}

void LightFlickering::OnFirstFrame() {
    // Found once; Flickered returns null if there is none.
    MuzzleFlashLight = Object().GetComponent<Light>();
}

Component* LightFlickering::Flickered() const {
    return MuzzleFlashLight.Get();
}

}  // namespace holdout
