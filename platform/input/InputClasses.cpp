/*
 * Announces Input as a world system, so that each world builds an instance bound to itself.
 */
#include "platform/input/InputClasses.h"

#include "platform/core/WorldSystem.h"
#include "platform/input/Input.h"

namespace holdout {

void RegisterInputClasses(Registry& registry) {
    (void)registry;
    WorldSystem::AddKind([](World& world) { return std::make_unique<Input>(world); });
}

}  // namespace holdout
