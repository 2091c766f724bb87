#include "game/debug/DebugButtonLayout.h"

#include "game/flow/GameManager.h"
#include "platform/core/Registry.h"

namespace holdout {

void DebugButtonLayout::Register(Registry& registry) {
    registry.Add<DebugButtonLayout>("DebugButtonLayout")
        .Field<&DebugButtonLayout::LevelIndex>("LevelIndex")
        .Listener<&DebugButtonLayout::LoadLevel>("LoadLevel");
}

void DebugButtonLayout::LoadLevel() {
    // No range test: the button loads whatever index it holds.
    if (GameManager* game = GameManager::Instance()) game->LoadLevelImmediate(LevelIndex);
}

}  // namespace holdout
