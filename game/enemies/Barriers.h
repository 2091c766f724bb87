#pragma once

// Shows a barrier only while the level waits for the player's tap or has been lost: BarrierObj is
// active in Idle and Fail and inactive in Play, Ending and Win.
//
// Level data: "BarrierObj" (object).

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace holdout {

class Registry;
class SceneObject;

class Barriers : public Component {
public:
    static void Register(Registry& registry);

    void OnFrame() override;

    Handle<SceneObject> BarrierObj;
};

}  // namespace holdout
