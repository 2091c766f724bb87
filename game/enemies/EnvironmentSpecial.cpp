/*
 * Compares the active scene's index with the level data once and only ever switches the object
 * off.
 */
#include "game/enemies/EnvironmentSpecial.h"

#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace holdout {

void EnvironmentSpecial::Register(Registry& registry) {
    registry.Add<EnvironmentSpecial>("EnvironmentSpecial")
        .Field<&EnvironmentSpecial::ShowForBuildIndex>("ShowForBuildIndex");
}

void EnvironmentSpecial::OnFirstFrame() {
    // With ShowForBuildIndex 3, the object stays in scene 3.
    if (GetWorld().ActiveSceneIndex() != ShowForBuildIndex) Object().SetActive(false);
}

}  // namespace holdout
