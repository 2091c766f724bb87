/*
 * Validates a light's level data and keeps the light in the render system's list while it is
 * enabled, with its type already turned from text into an enum.
 */
#include "platform/render/Light.h"

#include <algorithm>

#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/render/RenderSystem.h"

namespace holdout {

namespace {
DataProblem CheckLight(const Component& component, const Content&) {
    const auto& light = static_cast<const Light&>(component);
    if (light.Intensity < 0.0f) return {"Intensity", "expected an intensity of at least 0"};
    if (light.Type != "Point" && light.Type != "Directional")
        return {"Type", "expected \"Point\" or \"Directional\""};
    // Negated so that NaN is rejected as well.
    if (!(light.Range > 0.0f)) return {"Range", "expected a distance above 0"};
    return {};
}
}  // namespace

void Light::Register(Registry& registry) {
    registry.Add<Light>("Light")
        .Field<&Light::Color>("Color")
        .Field<&Light::Intensity>("Intensity")
        .Field<&Light::Type>("Type")
        .Field<&Light::Range>("Range")
        .Check(&CheckLight);
}

void Light::OnEnable() {
    // Any text other than "Directional" becomes a point light here. A later change to Type waits
    // for the next OnEnable.
    _type = Type == "Directional" ? LightType::Directional : LightType::Point;
    _system = GetWorld().GetSystem<RenderSystem>();
    if (_system) _system->_lights.push_back(this);
}

void Light::OnDisable() {
    // Removal keeps the remaining lights in their order.
    if (_system) std::erase(_system->_lights, this);
    _system = nullptr;
}

}  // namespace holdout
