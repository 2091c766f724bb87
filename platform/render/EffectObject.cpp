/*
 * Registers the effect under its class name, with no data fields.
 */
#include "platform/render/EffectObject.h"

#include "platform/core/Registry.h"

namespace holdout {

void EffectObject::Register(Registry& registry) {
    registry.Add<EffectObject>("EffectObject");
}

}  // namespace holdout
