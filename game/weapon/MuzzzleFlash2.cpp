/*
 * Registers the flash with downward angle bounds; its wait times are inherited and set per
 * component.
 */
#include "game/weapon/MuzzzleFlash2.h"

#include "platform/core/Registry.h"

namespace holdout {

void MuzzzleFlash2::Register(Registry& registry) {
    registry.Add<MuzzzleFlash2>("MuzzzleFlash2")
        .Field<&MuzzzleFlash2::minWaitTime>("minWaitTime")
        .Field<&MuzzzleFlash2::maxWaitTime>("maxWaitTime");
}

}  // namespace holdout
