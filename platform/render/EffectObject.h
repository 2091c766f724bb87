#pragma once

// A plain visual effect (a heat haze, a flash) that shows while its object is active. No level data.

#include "platform/core/Component.h"

namespace holdout {

class Registry;

class EffectObject : public Component {
public:
    static void Register(Registry& registry);
};

}  // namespace holdout
