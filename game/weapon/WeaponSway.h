#pragma once

// Moves and tilts a weapon against the pointer's motion: it lags behind the motion by at most
// maxAmount on x and y, tilts with it, and both ease back to rest when the motion stops.

#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace holdout {

class Input;
class Registry;

class WeaponSway : public Component {
public:
    static void Register(Registry& registry);

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;

    // Displacement per unit of pointer motion, and its largest size on each of x and y.
    float amount = 0.02f;
    float maxAmount = 0.03f;
    // Rates, per second, of the positional and the tilt easing.
    float Smooth = 3.0f;
    float SmoothRotation = 2.0f;
    // Tilt in degrees per unit of pointer motion.
    float tiltAngle = 2.0f;

private:
    // The rest position: the local position on the first frame.
    glm::vec3 def{0.0f};
    const Input* _input = nullptr;
    int _mouseX = -1;
    int _mouseY = -1;
};

}  // namespace holdout
