/*
 * Registers the grenade counter so that level data can set its starting quantity.
 */
#include "game/weapon/GrenadeSlot.h"

#include "platform/core/Registry.h"

namespace holdout {

void GrenadeSlot::Register(Registry& registry) {
    registry.Add<GrenadeSlot>("GrenadeSlot").Field<&GrenadeSlot::grenadeQuantity>("grenadeQuantity");
}

}  // namespace holdout
