/*
 * Converts points between world, viewport and screen space and builds rays back into the world,
 * using the object's position and rotation but not its scale. While enabled, a camera stays in the
 * render system's list, and Main asks that system for its choice. The screen conversions wrap the
 * viewport ones and read the screen's size at each call, so a resize takes effect at once.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/trigonometric.hpp>

#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/render/RenderSystem.h"

namespace holdout {

namespace {

DataProblem CheckCamera(const Component& component, const Content&) {
    const auto& camera = static_cast<const Camera&>(component);
    // Negated so that NaN, which fails every comparison, is rejected too.
    if (!(camera.FieldOfView > 0.0f && camera.FieldOfView < 180.0f))
        return {"FieldOfView", "expected an angle above 0 and below 180 degrees"};
    if (!(camera.NearClip > 0.0f)) return {"NearClip", "expected a distance above 0"};
    if (!(camera.FarClip > camera.NearClip)) return {"FarClip", "expected a distance beyond NearClip"};
    return {};
}

glm::vec2 ScreenSize() {
    return glm::vec2(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
}

}  // namespace

void Camera::Register(Registry& registry) {
    registry.Add<Camera>("Camera")
        .Field<&Camera::FieldOfView>("FieldOfView")
        .Field<&Camera::NearClip>("NearClip")
        .Field<&Camera::FarClip>("FarClip")
        .Check(&CheckCamera);
}

Camera* Camera::Main(World& world) {
    const RenderSystem* system = world.GetSystem<RenderSystem>();
    return system ? system->MainCamera() : nullptr;
}

void Camera::OnEnable() {
    _system = GetWorld().GetSystem<RenderSystem>();
    if (_system) _system->_cameras.push_back(this);
}

void Camera::OnDisable() {
    // The list holds plain pointers, so the camera must leave it before it is destroyed.
    if (_system) std::erase(_system->_cameras, this);
    _system = nullptr;
}

float Camera::GetAspect() const {
    const glm::vec2 size = ScreenSize();
    return size.x / size.y;
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const Transform& transform = GetTransform();
    const glm::vec3 local = glm::inverse(transform.GetRotation()) * (world - transform.GetPosition());
    const float tanHalf = std::tan(glm::radians(FieldOfView) * 0.5f);
    // With a 90 degree field of view (tanHalf 1) and an aspect of 2, a local point (5, 5, 10)
    // gives x = 0.25 and y = 0.5, so the viewport point is (0.625, 0.75).
    const float x = local.x / (local.z * tanHalf * GetAspect());
    const float y = local.y / (local.z * tanHalf);
    return glm::vec3(0.5f * (x + 1.0f), 0.5f * (y + 1.0f), local.z);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec3 viewport = WorldToViewportPoint(world);
    return glm::vec3(glm::vec2(viewport) * ScreenSize(), viewport.z);
}

Ray Camera::ViewportPointToRay(const glm::vec2& viewport) const {
    const float tanHalf = std::tan(glm::radians(FieldOfView) * 0.5f);
    const glm::vec2 ndc = viewport * 2.0f - 1.0f;
    const glm::vec3 towards(ndc.x * tanHalf * GetAspect(), ndc.y * tanHalf, 1.0f);
    const Transform& transform = GetTransform();
    const glm::quat rotation = transform.GetRotation();
    // The depth of towards is exactly 1, so scaling it by NearClip puts the origin on the near
    // plane for every viewport point.
    return Ray(transform.GetPosition() + rotation * (towards * NearClip), rotation * towards);
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    return ViewportPointToRay(screen / ScreenSize());
}

}  // namespace holdout
