#pragma once

// Keeps the root object it sits on, and everything under it, across scene loads.

#include "platform/core/Component.h"

namespace holdout {

class Registry;

class DontDestroyOnLoad : public Component {
public:
    static void Register(Registry& registry);

    void OnCreate() override;
};

}  // namespace holdout
