#pragma once

// A plain visual effect (a heat haze, a flash) that shows while its object is active. No level data.

#include "platform/core/Component.h"

namespace holdout {

class Registry;
class RenderSystem;

class EffectObject : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    static void Register(Registry& registry);

private:
    RenderSystem* _system = nullptr;
};

}  // namespace holdout
