#pragma once

// Base of the muzzle effects that flicker a component of their own object (a light, a renderer) while
// the object is active: one more independent toggle timer per active frame (see FlickerTimers), each
// switching the component on or off when due, all dropped when the object is made inactive.

#include "game/weapon/FlickerTimers.h"
#include "platform/core/Component.h"

namespace holdout {

class Flicker : public Component {
public:
    void OnFrame() override;
    void OnLateFrame() override;
    void OnDisable() override;

    // Shortest and longest wait between two toggles, in seconds.
    float minWaitTime = 0.0f;
    float maxWaitTime = 0.0f;

protected:
    // The component the timers switch on and off, or nullptr when there is none.
    virtual Component* Flickered() const = 0;

private:
    FlickerTimers _flickers;
};

}  // namespace holdout
