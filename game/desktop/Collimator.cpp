/*
 * Switches its own object off on the first frame and leaves showing it to others.
 */
#include "game/desktop/Collimator.h"

#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"

namespace holdout {

void Collimator::Register(Registry& registry) {
    registry.Add<Collimator>("Collimator");
}

void Collimator::OnFirstFrame() {
    Object().SetActive(false);
}

}  // namespace holdout
