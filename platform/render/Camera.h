#pragma once

// A camera: a perspective view along its object's forward axis (+z), its up the object's up, over the
// whole screen (Screen::Width() x Height(), so its aspect is width / height).
//
// Screen points are pixels from the screen's bottom-left corner; viewport points go from (0, 0) at the
// bottom-left to (1, 1) at the top-right. The z of a projected point is its depth: its distance in front
// of the camera along the view axis, in world units (negative behind the camera, where x and y come out
// mirrored).
//
// Level data: "FieldOfView" (float, vertical, degrees above 0 and below 180; default 60), "NearClip"
// (float above 0, default 0.3), "FarClip" (float above NearClip, default 1000).

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ray.h"

namespace holdout {

class Registry;
class RenderSystem;
class World;

class Camera : public Component {
public:
    float FieldOfView = 60.0f;
    float NearClip = 0.3f;
    float FarClip = 1000.0f;

    // The first running camera whose object is tagged "MainCamera" (in the order cameras started
    // running), or nullptr.
    static Camera* Main(World& world);

    float GetAspect() const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    // A ray from the near plane through a screen (or viewport) point, away from the camera.
    Ray ScreenPointToRay(const glm::vec2& screen) const;
    Ray ViewportPointToRay(const glm::vec2& viewport) const;

    void OnEnable() override;
    void OnDisable() override;

    static void Register(Registry& registry);

private:
    RenderSystem* _system = nullptr;
};

}  // namespace holdout
