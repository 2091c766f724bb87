#pragma once

// Flickers the light on its own object while the object is active (see Flicker).

#include "game/weapon/Flicker.h"
#include "platform/core/Handle.h"

namespace holdout {

class Light;
class Registry;

class LightFlickering : public Flicker {
public:
    static void Register(Registry& registry);

    void OnFirstFrame() override;

protected:
    Component* Flickered() const override;

private:
    Handle<Light> MuzzleFlashLight;
};

}  // namespace holdout
