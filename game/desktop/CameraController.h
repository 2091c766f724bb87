#pragma once

// Mouse look of the desktop first-person controls, on the camera's pivot: "Mouse X" turns the body
// about its vertical axis, "Mouse Y" tilts the pivot, held between straight up and straight down. It
// also shakes the main camera while an object tagged "Explosion" is active within 25 units, or while
// another component sets `canShake`; a shake lasts shakeDuration / slowdownAmount seconds, then the
// camera goes back to where it started. Creating it hides and locks the cursor.
//
// Level data: "playerBody" (object), "mouseSensitivity" (degrees per axis unit), "activeObject" (set
// active on creation), "shakePower" (offset radius), "shakeDuration", "slowdownAmount" (per second).

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Tags.h"

namespace holdout {

class Input;
class Registry;
class SceneObject;

class CameraController : public Component {
public:
    static void Register(Registry& registry);

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;

    // While true the main camera shakes.
    bool canShake = false;

private:
    void MouseLook();
    void Shake();
    bool ExplosionNear(const SceneObject& object, const glm::vec3& centre) const;
    void TakeMainCamera();

    Handle<SceneObject> playerBody;
    float mouseSensitivity = 0.0f;
    Handle<SceneObject> activeObject;
    float shakePower = 0.0f;
    float shakeDuration = 0.0f;
    Handle<SceneObject> mainCamera;
    float slowdownAmount = 0.0f;
    glm::vec3 startPosition{0.0f};
    float initialDuration = 0.0f;
    float xAxisClamp = 0.0f;

    Input* _input = nullptr;
    int _mouseX = -1;
    int _mouseY = -1;
    TagId _explosion = Tags::Untagged;
    // A shake is under way (for the trace of its start and end).
    bool _shaking = false;
};

}  // namespace holdout
