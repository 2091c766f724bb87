/*
 * Turns this frame's pointer motion into a target offset and tilt, and moves the local pose part
 * of the way there. OnCreate looks up the input axes, OnFirstFrame takes the rest position, and
 * OnFrame relies on both.
 */
#include "game/weapon/WeaponSway.h"

#include <fmt/format.h>

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Registry.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"

namespace holdout {

namespace {
// The sway is clamped to [-maxAmount, maxAmount], which has no values below 0.
DataProblem CheckMaxAmount(const Component& component, const Content&) {
    // std::clamp is undefined when its lower bound exceeds the upper one, as a negative maxAmount
    // would make it. NaN fails the comparison too and is reported.
    const float maxAmount = static_cast<const WeaponSway&>(component).maxAmount;
    if (maxAmount >= 0.0f) return {};
    return {"maxAmount", fmt::format("maxAmount, the largest sway, must be 0 or more, found {}", maxAmount)};
}
}  // namespace

void WeaponSway::Register(Registry& registry) {
    registry.Add<WeaponSway>("WeaponSway")
        .Check(&CheckMaxAmount)
        .Field<&WeaponSway::amount>("amount")
        .Field<&WeaponSway::maxAmount>("maxAmount")
        .Field<&WeaponSway::Smooth>("Smooth")
        .Field<&WeaponSway::SmoothRotation>("SmoothRotation")
        .Field<&WeaponSway::tiltAngle>("tiltAngle");
}

void WeaponSway::OnCreate() {
    // Without an Input system the ids stay -1 and OnFrame uses zero motion.
    _input = GetWorld().GetSystem<Input>();
    if (_input) {
        _mouseX = _input->AxisId("Mouse X");
        _mouseY = _input->AxisId("Mouse Y");
    }
}

void WeaponSway::OnFirstFrame() {
    def = GetTransform().GetLocalPosition();
}

void WeaponSway::OnFrame() {
    const float mx = _input ? _input->GetAxis(_mouseX) : 0.0f;
    const float my = _input ? _input->GetAxis(_mouseY) : 0.0f;
    const float dt = GetTime().deltaTime;
    Transform& transform = GetTransform();

    // With amount 0.02 and maxAmount 0.03, a motion of 1 gives -0.02, and a motion of 3 gives
    // -0.06, held at -0.03.
    const float a = std::clamp(-mx * amount, -maxAmount, maxAmount);
    const float b = std::clamp(-my * amount, -maxAmount, maxAmount);
    // At 60 frames a second and Smooth 3 this is 0.05 of the remaining way; the cap at 1 keeps a
    // long frame from overshooting.
    const float t = std::clamp(dt * Smooth, 0.0f, 1.0f);
    const glm::vec3 position = transform.GetLocalPosition();
    transform.SetLocalPosition(position + (glm::vec3(def.x + a, def.y + b, def.z) - position) * t);

    const glm::quat tilt = Transform::QuatFromEuler(glm::vec3(my * tiltAngle, 0.0f, mx * tiltAngle));
    const float turn = std::clamp(dt * SmoothRotation, 0.0f, 1.0f);
    transform.SetLocalRotation(glm::slerp(transform.GetLocalRotation(), tilt, turn));
}

}  // namespace holdout
