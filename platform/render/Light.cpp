/*
 * Registers the light's colour and intensity as level data, with a check that reports a negative
 * intensity; 0 passes.
 */
#include "platform/render/Light.h"

#include "platform/core/Registry.h"

namespace holdout {

namespace {
DataProblem CheckLight(const Component& component, const Content&) {
    if (static_cast<const Light&>(component).Intensity < 0.0f)
        return {"Intensity", "expected an intensity of at least 0"};
    return {};
}
}  // namespace

void Light::Register(Registry& registry) {
    registry.Add<Light>("Light")
        .Field<&Light::Color>("Color")
        .Field<&Light::Intensity>("Intensity")
        .Check(&CheckLight);
}

}  // namespace holdout
