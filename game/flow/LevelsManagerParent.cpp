/*
 * Registers OnLevelLoaded once for the loaders that inherit this class in the registry, and gives
 * each operation a fallback body that passes its own name to NotImplemented for the log.
 */
#include "game/flow/LevelsManagerParent.h"

#include "platform/core/Log.h"
#include "platform/core/Registry.h"

namespace holdout {

namespace {
void NotImplemented(const char* operation) {
    Log::Error("LevelsManagerParent.{} is not implemented by this level loader", operation);
}
}  // namespace

void LevelsManagerParent::Register(Registry& registry) {
    registry.Add<LevelsManagerParent>("LevelsManagerParent")
        .Field<&LevelsManagerParent::OnLevelLoaded>("OnLevelLoaded");
}

void LevelsManagerParent::LoadLevelOnOpening() {
    NotImplemented("LoadLevelOnOpening");
}

void LevelsManagerParent::LoadLevelByIndex(int) {
    NotImplemented("LoadLevelByIndex");
}

void LevelsManagerParent::LoadLevelFromPlayerPrefs() {
    NotImplemented("LoadLevelFromPlayerPrefs");
}

int LevelsManagerParent::GetCurrentZoningIndex() {
    NotImplemented("GetCurrentZoningIndex");
    // Equals what LevelsManager gives for saved levels from 0 up to its scene count - 1.
    return 0;
}

}  // namespace holdout
