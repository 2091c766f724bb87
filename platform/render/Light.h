#pragma once

// A light at its object. Switching the component off (SetEnabled(false)) puts the light out.
// Level data: "Color" (colour, default white), "Intensity" (float, at least 0, default 1).

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace holdout {

class Registry;

class Light : public Component {
public:
    holdout::Color Color;
    float Intensity = 1.0f;

    static void Register(Registry& registry);
};

}  // namespace holdout
