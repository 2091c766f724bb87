#pragma once

// An effect that goes by itself: it is removed `lifetime` seconds after its first frame.
//
// Level data: "lifetime" (int, seconds, default 5).

#include "platform/core/Component.h"

namespace holdout {

class Registry;

class DestroyExplosion : public Component {
public:
    static void Register(Registry& registry);

    void OnFirstFrame() override;

    int lifetime = 5;
};

}  // namespace holdout
