/*
 * Adds a random turn to the mesh's current rotation on each active frame, then passes control to
 * the shared flicker.
 */
#include "game/weapon/MuzzleFlashFlicker.h"

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Renderer.h"

namespace holdout {

void MuzzleFlashFlicker::OnFirstFrame() {
    // Looked up before the object is hidden, so later frames have it ready.
    muzzleflash = Object().GetComponent<Renderer>();
    Object().SetActive(false);
}

void MuzzleFlashFlicker::OnFrame() {
    if (Renderer* renderer = muzzleflash.Get()) renderer->SetEnabled(true);
    const int angle = GetWorld().GetRandom().Range(_angleFrom, _angleTo);
    GetTransform().Rotate(glm::vec3(0.0f, static_cast<float>(angle), 0.0f));
    Flicker::OnFrame();
}

Component* MuzzleFlashFlicker::Flickered() const {
    return muzzleflash.Get();
}

}  // namespace holdout
