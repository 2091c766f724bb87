#pragma once

// A hand grenade: its fuse runs from its first frame, and when `delay` seconds of frame time have added
// up it explodes once (see Explode) and removes itself.
//
// Level data: "delay" (float, seconds, default 3), "radius" (float, default 5), "force" (float, default
// 500), "explosionEffect" (template).

#include "platform/core/Component.h"
#include "platform/core/TemplateRef.h"

namespace holdout {

class Registry;

class Grenade : public Component {
public:
    static void Register(Registry& registry);

    void OnFirstFrame() override;
    void OnFrame() override;

    float delay = 3.0f;
    float radius = 5.0f;
    float force = 500.0f;
    TemplateRef explosionEffect;

private:
    float countdown = 0.0f;
    bool hasExploded = false;
};

}  // namespace holdout
