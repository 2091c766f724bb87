#pragma once

// Debris that tumbles and goes: every frame it turns about its own axes by a few random degrees, and
// it is removed `lifetime` seconds after its first frame.
//
// Level data: "lifetime" (int, seconds, default 2).

#include "platform/core/Component.h"

namespace holdout {

class Registry;

class Destroy : public Component {
public:
    static void Register(Registry& registry);

    void OnFirstFrame() override;
    void OnFrame() override;

    int lifetime = 2;
};

}  // namespace holdout
