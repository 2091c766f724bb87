#pragma once

// Spins its object without end about one of its local axes, Speed degrees a second (negative spins
// the other way). An axis outside X, Y and Z does nothing.
//
// Level data: "Axis" (int: 0 X, 1 Y, 2 Z), "Speed" (float, degrees per second).

#include "platform/core/Component.h"

namespace holdout {

class Registry;

enum class RotateAxis : int { X = 0, Y = 1, Z = 2 };

class Rotator : public Component {
public:
    static void Register(Registry& registry);

    void OnFrame() override;

    RotateAxis Axis = RotateAxis::X;
    float Speed = 0.0f;
};

}  // namespace holdout
