#include "game/flow/GameManager.h"

#include "platform/core/Registry.h"

namespace holdout {

void GameManager::Register(Registry& registry) {
    registry.Add<GameManager>("GameManager");
}

}  // namespace holdout
