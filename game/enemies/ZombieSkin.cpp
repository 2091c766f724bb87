/*
 * Chooses a zombie's visible parts once and drives their glow from one number, _emission.
 * Hightlight raises it and writes it at once; OnFrame lowers it and hands it to SetSkinsColor,
 * which touches the materials only when the value differs from _applied.
 */
#include "game/enemies/ZombieSkin.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "platform/core/Color.h"
#include "platform/core/Random.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/Material.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace holdout {
namespace {

constexpr float RestingGlow = 0.01f;
constexpr float FadePerSecond = 10.0f;
constexpr float GlowPerUnit = 0.03f;
constexpr float MaxGlow = 0.8f;

}  // namespace

void ZombieSkin::Register(Registry& registry) {
    using S = ZombieSkin;
    registry.Add<S>("ZombieSkin")
        .Field<&S::Bodies>("Bodies")
        .Field<&S::Heads>("Heads")
        .Field<&S::Legs>("Legs")
        .Field<&S::BodyMR>("BodyMR")
        .Field<&S::HeadMR>("HeadMR")
        .Field<&S::LegsMR>("LegsMR")
        .Listener<&S::Hightlight>("Hightlight");
}

void ZombieSkin::OnFirstFrame() {
    _emissionId = Material::PropertyId("_EmissionColor");
    Random& random = GetWorld().GetRandom();
    const int body = random.Range(0, static_cast<int>(Bodies.size()));
    const int head = random.Range(0, static_cast<int>(Heads.size()));
    const int legs = random.Range(0, static_cast<int>(Legs.size()));
    Choose(Bodies, body, BodyMR);
    Choose(Heads, head, HeadMR);
    Choose(Legs, legs, LegsMR);
    // NaN equals nothing, so the next SetSkinsColor is sure to write to the renderers just chosen.
    _applied = std::numeric_limits<float>::quiet_NaN();
}

void ZombieSkin::Choose(const std::vector<Handle<SceneObject>>& parts, int chosen,
                        Handle<SkinnedMeshRenderer>& renderer) {
    for (std::size_t j = 0; j < parts.size(); ++j) {
        SceneObject* part = parts[j].Get();
        // An empty handle still uses up its index. If it is the chosen one, or the list is empty,
        // the renderer stays as it was.
        if (!part) continue;
        const bool kept = static_cast<int>(j) == chosen;
        part->SetActive(kept);
        if (kept) renderer = part->GetComponent<SkinnedMeshRenderer>();
    }
}

// From the peak of 0.8, frames of 0.02 s take off 0.2 each, so the glow is gone in about four
// frames and then settles at 0.01.
void ZombieSkin::OnFrame() {
    // The fade may take the glow below the resting value, even below 0, for one frame. A resting glow
    // is not written again, so that a resting zombie's frame leaves its line clean.
    if (_emission > RestingGlow)
        _emission -= FadePerSecond * GetTime().deltaTime;
    else if (_emission != RestingGlow)
        _emission = RestingGlow;
    SetSkinsColor(_emission);
}

void ZombieSkin::Hightlight() {
    const float distance = glm::length(GetTransform().GetPosition());
    // At 10 units the glow is 0.3, at 20 it is 0.6, and from about 26.7 on it stays at 0.8.
    const float f = std::min(GlowPerUnit * distance, MaxGlow);
    // Written here so the full flash is applied before the next OnFrame starts to fade it.
    SetSkinsColor(f);
    _emission = f;
}

void ZombieSkin::SetSkinsColor(float f) {
    // A resting zombie keeps its glow from frame to frame: the materials are left as they are.
    if (f == _applied) return;
    _applied = f;
    // Covers a flash that arrives before OnFirstFrame has looked up the id.
    if (_emissionId < 0) _emissionId = Material::PropertyId("_EmissionColor");
    const Color glow{f, f, f, 1.0f};
    for (SkinnedMeshRenderer* renderer : {BodyMR.Get(), HeadMR.Get(), LegsMR.Get()}) {
        if (!renderer) continue;
        for (Material& material : renderer->GetMaterials()) material.SetColor(_emissionId, glow);
    }
}

}  // namespace holdout
