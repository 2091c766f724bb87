#pragma once

// Marks a screen for the trace: each time its object is shown (starts running) or hidden (stops),
// the trace gets a "screen" line with the object's name and "shown" true or false.

#include "platform/core/Component.h"

namespace holdout {

class Registry;

class TracedScreen : public Component {
public:
    static void Register(Registry& registry);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace holdout
