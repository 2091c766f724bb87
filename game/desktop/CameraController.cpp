/*
 * Turns mouse movement into view rotation and shakes the main camera around a remembered rest
 * position. Creation looks up the input axes and the explosion tag and records the camera's local
 * position. Each frame then applies the mouse look first and the shake second. The look rotates
 * this object and the body, while the shake changes only the camera's local position, so neither
 * overwrites the other's result as long as the camera is a separate object.
 */
#include "game/desktop/CameraController.h"

#include <glm/geometric.hpp>

#include "platform/core/Random.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

namespace holdout {

namespace {
constexpr float ExplosionRange = 25.0f;

// Draws points in the cube from -1 to 1 until one falls inside the sphere, which spreads them
// evenly through its volume. About half the draws are kept, so the number of random values used
// varies from call to call.
glm::vec3 InsideUnitSphere(Random& random) {
    for (;;) {
        const glm::vec3 p(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}
}  // namespace

void CameraController::Register(Registry& registry) {
    using C = CameraController;
    registry.Add<CameraController>("CameraController")
        .Field<&C::playerBody>("playerBody")
        .Field<&C::mouseSensitivity>("mouseSensitivity")
        .Field<&C::activeObject>("activeObject")
        .Field<&C::shakePower>("shakePower")
        .Field<&C::shakeDuration>("shakeDuration")
        .Field<&C::slowdownAmount>("slowdownAmount");
}

void CameraController::OnCreate() {
    _input = GetWorld().GetSystem<Input>();
    _mouseX = _input->AxisId("Mouse X");
    _mouseY = _input->AxisId("Mouse Y");
    _explosion = Tags::Intern("Explosion");
    if (SceneObject* active = activeObject.Get()) active->SetActive(true);
    _input->SetCursorLocked(true);
    TakeMainCamera();
    // The shake counts shakeDuration down, so the authored length is kept here to restore it
    // afterwards.
    initialDuration = shakeDuration;
}

void CameraController::OnFirstFrame() {
    // A main camera created after this controller in the same load is taken here instead.
    if (!mainCamera) TakeMainCamera();
}

void CameraController::TakeMainCamera() {
    Camera* camera = Camera::Main(GetWorld());
    if (!camera) return;
    mainCamera = &camera->Object();
    startPosition = camera->GetTransform().GetLocalPosition();
}

void CameraController::OnFrame() {
    MouseLook();
    Shake();
}

// The pitch is summed in xAxisClamp because Euler angles read back may wrap around. At a sum of
// 85, a my of -10 gives 95, so both sum and tilt are set to 90.
void CameraController::MouseLook() {
    const float mx = _input->GetAxis(_mouseX) * mouseSensitivity;
    const float my = _input->GetAxis(_mouseY) * mouseSensitivity;
    xAxisClamp -= my;
    Transform& transform = GetTransform();
    const glm::vec3 e = transform.GetEulerAngles();
    float tilt = e.x - my;
    if (xAxisClamp > 90.0f) {
        xAxisClamp = 90.0f;
        tilt = 90.0f;
    } else if (xAxisClamp < -90.0f) {
        xAxisClamp = -90.0f;
        // 270 degrees is the same pitch as -90.
        tilt = 270.0f;
    }
    transform.SetEulerAngles(glm::vec3(tilt, e.y, 0.0f));
    if (SceneObject* body = playerBody.Get()) {
        Transform& bodyTransform = body->GetTransform();
        const glm::vec3 b = bodyTransform.GetEulerAngles();
        bodyTransform.SetEulerAngles(glm::vec3(b.x, b.y + mx, b.z));
    }
}

// Searches depth first and stops at the first match. An inactive object rules out its whole
// subtree, and a distance of exactly 25 does not count.
bool CameraController::ExplosionNear(const SceneObject& object, const glm::vec3& centre) const {
    if (!object.IsActiveInHierarchy()) return false;
    if (object.CompareTag(_explosion) &&
        glm::distance(object.GetTransform().GetPosition(), centre) < ExplosionRange)
        return true;
    for (const auto& child : object.Children()) {
        if (ExplosionNear(*child, centre)) return true;
    }
    return false;
}

void CameraController::Shake() {
    const glm::vec3 centre = GetTransform().GetPosition();
    const Scene* scenes[] = {GetWorld().ActiveScene(), &GetWorld().KeepAliveScene()};
    for (const Scene* scene : scenes) {
        if (!scene) continue;
        for (const auto& root : scene->Roots()) {
            // The scan only ever sets the flag, so a shake requested by another component survives
            // it.
            if (ExplosionNear(*root, centre)) canShake = true;
        }
    }
    if (!canShake) return;
    SceneObject* camera = mainCamera.Get();
    if (shakeDuration > 0.0f) {
        if (!_shaking) Trace::Write("view_shake_started", {{"duration", initialDuration}});
        _shaking = true;
        // Each offset starts from the rest position, not the current one, so the camera cannot
        // drift.
        if (camera)
            camera->GetTransform().SetLocalPosition(startPosition +
                                                    InsideUnitSphere(GetWorld().GetRandom()) * shakePower);
        shakeDuration -= GetTime().deltaTime * slowdownAmount;
    } else {
        // An explosion still in range sets the flag again next frame and starts a new full-length
        // shake.
        canShake = false;
        shakeDuration = initialDuration;
        if (camera) camera->GetTransform().SetLocalPosition(startPosition);
        _shaking = false;
        Trace::Write("view_shake_ended");
    }
}

}  // namespace holdout
