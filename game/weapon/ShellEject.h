#pragma once

// Throws out empty shells while the primary pointer button is held, at most one every fireRate seconds
// of game time and one per frame: each a copy of bulletCasing at this object's pose, flying out to the
// side and up. The shells are left where they fall.

#include "platform/core/Component.h"
#include "platform/core/TemplateRef.h"

namespace holdout {

class Input;
class Registry;

class ShellEject : public Component {
public:
    static void Register(Registry& registry);

    void OnCreate() override;
    void OnFrame() override;

    // A template with a rigid body.
    TemplateRef bulletCasing;
    // Shortest time between two shells, in seconds.
    float fireRate = 0.1f;

private:
    // Game time from which the next shell may come.
    double nextFire = 0.0;
    const Input* _input = nullptr;
};

}  // namespace holdout
