/*
 * Waits out Lifetime from the first frame, then destroys the whole object, not just this
 * component.
 */
#include "game/enemies/ExplosionCollider.h"

#include "platform/core/Registry.h"
#include "platform/core/World.h"

namespace holdout {

void ExplosionCollider::Register(Registry& registry) {
    registry.Add<ExplosionCollider>("ExplosionCollider");
}

void ExplosionCollider::OnFirstFrame() {
    CallLater(Lifetime, [this] { DestroyMe(); });
}

void ExplosionCollider::DestroyMe() {
    GetWorld().Destroy(Object());
}

}  // namespace holdout
