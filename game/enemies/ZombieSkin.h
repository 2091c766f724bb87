#pragma once

// A zombie's look: on its first frame it keeps one body, one head and one pair of legs out of the
// template's alternatives and switches the others off; when hit it glows, brighter the farther it stands
// from the player at the world origin (0.03 a unit, at most 0.8), and the glow fades at 10 a second down
// to a resting 0.01. The glow is the colour (f, f, f, 1) written into "_EmissionColor" of every material
// of the three chosen renderers, each renderer's own copy, so one zombie's glow never shows on another.
//
// Level data: "Bodies", "Heads", "Legs" (lists of objects, each with a SkinnedMeshRenderer), "BodyMR",
// "HeadMR", "LegsMR" (SkinnedMeshRenderer; set on the first frame from the parts chosen).
// Listener: Hightlight.

#include <limits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace holdout {

class Registry;
class SceneObject;
class SkinnedMeshRenderer;

class ZombieSkin : public Component {
public:
    static void Register(Registry& registry);

    void OnFirstFrame() override;
    void OnFrame() override;

    // The hit flash.
    void Hightlight();

    float GetEmission() const { return _emission; }

private:
    // What a frame reads comes first, next to the component's own fields.
    float _emission = 0.0f;
    // The glow the renderers' materials have now; NaN until it is set on the chosen renderers.
    float _applied = std::numeric_limits<float>::quiet_NaN();
    int _emissionId = -1;

public:
    std::vector<Handle<SceneObject>> Bodies;
    std::vector<Handle<SceneObject>> Heads;
    std::vector<Handle<SceneObject>> Legs;
    Handle<SkinnedMeshRenderer> BodyMR;
    Handle<SkinnedMeshRenderer> HeadMR;
    Handle<SkinnedMeshRenderer> LegsMR;

private:
    // Keeps part `chosen` of `parts` and switches the rest off; the kept part's renderer goes to `renderer`.
    static void Choose(const std::vector<Handle<SceneObject>>& parts, int chosen,
                       Handle<SkinnedMeshRenderer>& renderer);
    void SetSkinsColor(float f);
};

}  // namespace holdout
