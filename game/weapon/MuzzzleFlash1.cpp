/*
 * Registers the flash with upward angle bounds, together with the wait times it inherits from the
 * flicker.
 */
#include "game/weapon/MuzzzleFlash1.h"

#include "platform/core/Registry.h"

namespace holdout {

void MuzzzleFlash1::Register(Registry& registry) {
    registry.Add<MuzzzleFlash1>("MuzzzleFlash1")
        .Field<&MuzzzleFlash1::minWaitTime>("minWaitTime")
        .Field<&MuzzzleFlash1::maxWaitTime>("maxWaitTime");
}

}  // namespace holdout
