/*
 * Keeps an effect in the render system's list from OnEnable to OnDisable; in a world without that
 * system both do nothing to any list.
 */
#include "platform/render/EffectObject.h"

#include <algorithm>

#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/render/RenderSystem.h"

namespace holdout {

void EffectObject::OnEnable() {
    _system = GetWorld().GetSystem<RenderSystem>();
    if (_system) _system->_effects.push_back(this);
}

void EffectObject::OnDisable() {
    if (_system) std::erase(_system->_effects, this);
    _system = nullptr;
}

void EffectObject::Register(Registry& registry) {
    registry.Add<EffectObject>("EffectObject");
}

}  // namespace holdout
