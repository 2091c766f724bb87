/*
 * Schedules the removal of its own object once, on the first frame, so it needs no work per frame.
 */
#include "game/weapon/DestroyExplosion.h"

#include "platform/core/Registry.h"
#include "platform/core/World.h"

namespace holdout {

void DestroyExplosion::Register(Registry& registry) {
    registry.Add<DestroyExplosion>("DestroyExplosion").Field<&DestroyExplosion::lifetime>("lifetime");
}

void DestroyExplosion::OnFirstFrame() {
    GetWorld().Destroy(Object(), lifetime);
}

}  // namespace holdout
