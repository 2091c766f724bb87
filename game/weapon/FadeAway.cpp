/*
 * Runs a fade and a timed removal side by side from one duration, so that both end together.
 * OnFirstFrame finds the renderer and schedules the removal, and OnFrame lowers the alpha a little
 * at a time.
 */
#include "game/weapon/FadeAway.h"

#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"

namespace holdout {

namespace {

constexpr double FadeSeconds = 10.0;

}  // namespace

void FadeAway::Register(Registry& registry) {
    registry.Add<FadeAway>("FadeAway");
}

void FadeAway::OnFirstFrame() {
    _renderer = Object().GetComponent<MeshRenderer>();
    if (MeshRenderer* renderer = _renderer.Get()) {
        // The renderer's own copy, with its main colour, is made now: the frames allocate nothing.
        Material& material = renderer->GetMaterial();
        material.SetColor(material.GetColor());
    }
    // Set outside the renderer test, so an object with nothing to fade is still removed.
    GetWorld().Destroy(Object(), FadeSeconds);
}

void FadeAway::OnFrame() {
    MeshRenderer* renderer = _renderer.Get();
    if (!renderer) return;
    Material& material = renderer->GetMaterial();
    Color color = material.GetColor();
    // At 60 frames a second each step takes off about 0.00167, which uses up an alpha of 1 in
    // about 600 frames.
    color.a -= GetTime().deltaTime / static_cast<float>(FadeSeconds);
    material.SetColor(color);
}

}  // namespace holdout
