#pragma once

// Sits on the object of a UI event system. On its first frame it counts the active event systems of
// every loaded scene and switches its own object off when there is more than one. It runs once: event
// systems that appear later are not its concern.

#include "platform/core/Component.h"

namespace holdout {

class Registry;

class EventSystemGuard : public Component {
public:
    static void Register(Registry& registry);

    void OnFirstFrame() override;
};

}  // namespace holdout
