#include "game/weapon/MuzzleFlashFlicker.h"

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Renderer.h"

namespace holdout {

void MuzzleFlashFlicker::OnFirstFrame() {
    muzzleflash = Object().GetComponent<Renderer>();
    Object().SetActive(false);
}

void MuzzleFlashFlicker::OnFrame() {
    Random& random = GetWorld().GetRandom();
    if (Renderer* renderer = muzzleflash.Get()) renderer->SetEnabled(true);
    GetTransform().Rotate(glm::vec3(0.0f, static_cast<float>(random.Range(_angleFrom, _angleTo)), 0.0f));
    _flickers.Start(random, GetTime(), minWaitTime, maxWaitTime);
}

void MuzzleFlashFlicker::OnLateFrame() {
    if (!_flickers.Toggle(GetWorld().GetRandom(), GetTime(), minWaitTime, maxWaitTime)) return;
    if (Renderer* renderer = muzzleflash.Get()) renderer->SetEnabled(!renderer->IsEnabled());
}

void MuzzleFlashFlicker::OnDisable() {
    _flickers.Clear();
}

}  // namespace holdout
