#pragma once

// One flying icon of the interface. Launched at a point of the world, it flies towards its Target
// (normally the currency counter), covering Speed times the remaining distance per second, and on
// arrival switches itself off and raises Event with the amount it carries. An icon is in flight while
// its object is active.

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

namespace holdout {

class Registry;
class RichText;

class CollectibleFX : public Component {
public:
    // Within this squared distance of its target (about 31.6 units) an icon has arrived.
    static constexpr float ArrivalDistanceSquared = 1000.0f;

    static void Register(Registry& registry);

    // Places the icon at the main camera's screen point of `world`: x and y in pixels, z the depth in
    // front of the camera in world units.
    void SetTarget(glm::vec3 world);
    // Shows "+" and Value on BonusText, if the icon has one.
    void SetText();
    // Lands the icon now: switches it off and raises Event with Value.
    void Arrive();
    bool IsFlying() const;

    void OnFrame() override;

    Handle<SceneObject> Target;
    FinishEvent Event;
    float Speed = 0.0f;
    int Value = 0;
    Handle<RichText> BonusText;
};

}  // namespace holdout
