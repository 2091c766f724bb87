#pragma once

// The grenade counter beside a gun: each grenade the gun throws counts one off. Nothing refills it and
// nothing stops a throw at 0.

#include "platform/core/Component.h"

namespace holdout {

class Registry;

class GrenadeSlot : public Component {
public:
    static void Register(Registry& registry);

    int grenadeQuantity = 0;
};

}  // namespace holdout
