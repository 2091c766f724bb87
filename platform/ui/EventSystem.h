#pragma once

// The UI event system: the scene object that routes pointer presses to the interface. A scene holds
// one; while more than one is active, only the first routes input.

#include "platform/core/Component.h"

namespace holdout {

class Registry;

class EventSystem : public Component {
public:
    static void Register(Registry& registry);
};

}  // namespace holdout
