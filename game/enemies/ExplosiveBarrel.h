#pragma once

// An explosive barrel standing among the zombies, shot at like one. Its outline pulses all the time
// ("_OutlineSize" swings between 0 and 30, about every 63 frames) and it glows at 0.7 when hit, fading
// at 10 a second to a resting 0.01. When its life runs out its body vanishes and its explosion object is
// switched on in its place (the explosion's volume hurts the zombies it reaches, see
// ZombieAnimationTrigger), with a greeting and a medium vibration. The glow is the colour (f, f, f, 1)
// in "_EmissionColor" of the body renderer's own copy of its first material.
//
// Level data: "Barrel" (MeshRenderer, the body), "Explosion" (object, inactive until the barrel dies).
// Listeners: Hightlight, Damage (the same flash), Dead.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace holdout {

class MeshRenderer;
class Registry;
class SceneObject;

class ExplosiveBarrel : public Component {
public:
    static void Register(Registry& registry);

    void OnCreate() override;
    void OnFrame() override;

    void Hightlight();
    void Damage() { Hightlight(); }
    void Dead();

    float GetEmission() const { return _emission; }

    Handle<MeshRenderer> Barrel;
    Handle<SceneObject> Explosion;

private:
    void SetSkinsColor(float f);

    float _emission = 0.0f;
    int _emissionId = -1;
    int _outlineId = -1;
};

}  // namespace holdout
