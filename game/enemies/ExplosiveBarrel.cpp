/*
 * Drives a barrel's look from one glow value and carries out its death. Hightlight raises the
 * value, and OnFrame lowers it and writes it to the body's material, so the flash fades without a
 * timer. Dead swaps the body for the explosion, writes a trace line, then asks for the greeting
 * and the vibration where their managers exist.
 */
#include "game/enemies/ExplosiveBarrel.h"

#include <cmath>
#include <glm/vec3.hpp>

#include "game/economy/GreetingsManager.h"
#include "game/economy/HapticPresets.h"
#include "platform/core/Color.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace holdout {
namespace {

constexpr float HitGlow = 0.7f;
constexpr float RestingGlow = 0.01f;
// At 60 frames a second a step is about 0.167, so a hit glow of 0.7 passes below 0.01 on the fifth
// frame and is set to 0.01 on the sixth.
constexpr float FadePerSecond = 10.0f;
constexpr double OutlinePulsePerFrame = 0.1;
constexpr double MaxOutline = 30.0;

}  // namespace

void ExplosiveBarrel::Register(Registry& registry) {
    using B = ExplosiveBarrel;
    registry.Add<B>("ExplosiveBarrel")
        .Field<&B::Barrel>("Barrel")
        .Field<&B::Explosion>("Explosion")
        .Listener<&B::Hightlight>("Hightlight")
        .Listener<&B::Damage>("Damage")
        .Listener<&B::Dead>("Dead");
}

void ExplosiveBarrel::OnCreate() {
    _emissionId = Material::PropertyId("_EmissionColor");
    _outlineId = Material::PropertyId("_OutlineSize");
}

void ExplosiveBarrel::OnFrame() {
    // The fade may take the glow below the resting value, even below 0, for one frame.
    if (_emission > RestingGlow)
        _emission -= FadePerSecond * GetTime().deltaTime;
    else
        _emission = RestingGlow;
    SetSkinsColor(_emission);
    if (MeshRenderer* body = Barrel.Get()) {
        // The pulse follows the frame count, not time: frame 0 gives size 15, frame 16 nearly 30
        // and frame 47 nearly 0.
        const double pulse = std::sin(OutlinePulsePerFrame * static_cast<double>(GetTime().frameCount));
        body->GetMaterial().SetFloat(_outlineId, static_cast<float>((pulse * 0.5 + 0.5) * MaxOutline));
    }
}

void ExplosiveBarrel::Hightlight() {
    // Writing the colour here shows the flash without waiting for the next OnFrame, which fades it
    // from _emission.
    SetSkinsColor(HitGlow);
    _emission = HitGlow;
}

void ExplosiveBarrel::Dead() {
    if (MeshRenderer* body = Barrel.Get()) body->Object().SetActive(false);
    if (SceneObject* explosion = Explosion.Get()) explosion->SetActive(true);
    const glm::vec3 position = GetTransform().GetPosition();
    Trace::Write("barrel_explosion", {{"barrel", Object().GetName()}, {"x", position.x}, {"z", position.z}});
    if (GreetingsManager* greetings = GreetingsManager::Instance()) greetings->Greet();
    if (HapticPresets* haptics = HapticPresets::Instance()) haptics->TriggerMediumImpact();
}

void ExplosiveBarrel::SetSkinsColor(float f) {
    if (MeshRenderer* body = Barrel.Get()) body->GetMaterial().SetColor(_emissionId, Color{f, f, f, 1.0f});
}

}  // namespace holdout
