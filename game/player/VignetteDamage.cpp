/*
 * Keeps the overlay's whole state in the canvas group's Alpha: Damage sets it to 1 and OnFrame
 * lowers it, so a blow during a fade restarts it.
 */
#include "game/player/VignetteDamage.h"

#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"

namespace holdout {

void VignetteDamage::Register(Registry& registry) {
    registry.Add<VignetteDamage>("VignetteDamage");
}

void VignetteDamage::OnFirstFrame() {
    _vignette = Object().GetComponent<CanvasGroup>();
    if (CanvasGroup* group = _vignette.Get()) group->Alpha = 0.0f;
}

void VignetteDamage::OnFrame() {
    CanvasGroup* group = _vignette.Get();
    // The last step may end slightly below 0, after which the check stops further subtraction.
    if (group && group->Alpha > 0.0f) group->Alpha -= GetTime().deltaTime;
}

void VignetteDamage::Damage() {
    if (CanvasGroup* group = _vignette.Get()) group->Alpha = 1.0f;
}

}  // namespace holdout
