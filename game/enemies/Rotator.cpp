/*
 * Adds a step scaled by frame time to one local Euler angle, so the speed does not depend on the
 * frame rate.
 */
#include "game/enemies/Rotator.h"

#include <glm/vec3.hpp>

#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace holdout {

void Rotator::Register(Registry& registry) {
    registry.Add<Rotator>("Rotator").Field<&Rotator::Axis>("Axis").Field<&Rotator::Speed>("Speed");
}

void Rotator::OnFrame() {
    const int axis = static_cast<int>(Axis);
    // The axis also indexes the vector below, so other values must stop here.
    if (axis < 0 || axis > 2) return;
    Transform& transform = GetTransform();
    glm::vec3 angles = transform.GetLocalEulerAngles();
    // Speed 90 over a 0.02 second frame adds 1.8 degrees.
    angles[axis] += Speed * GetTime().deltaTime;
    transform.SetLocalEulerAngles(angles);
}

}  // namespace holdout
