/*
 * Numbers a place by its current position among its siblings, so reordering the container's
 * children renumbers the places.
 */
#include "game/enemies/ZombieTarget.h"

#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"

namespace holdout {

void ZombieTarget::Register(Registry& registry) {
    registry.Add<ZombieTarget>("ZombieTarget");
}

int ZombieTarget::GetIndex() const {
    return static_cast<int>(Object().GetSiblingIndex());
}

}  // namespace holdout
