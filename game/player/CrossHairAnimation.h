#pragma once

// Makes a UI element pulse: its scale swings between its starting x scale and that plus 0.5, on all
// three axes, with a period of 2π/10 seconds (about 0.63 s).
//
// Level data: none.

#include "platform/core/Component.h"

namespace holdout {

class Registry;

class CrossHairAnimation : public Component {
public:
    static void Register(Registry& registry);

    void OnFirstFrame() override;
    void OnFrame() override;

private:
    float _baseScale = 0.0f;
    // The pulse's phase, in radians.
    float iterator = 0.0f;
};

}  // namespace holdout
