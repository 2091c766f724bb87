#include "game/enemies/EnemiesManager.h"

#include "game/flow/GameManager.h"
#include "game/flow/GameState.h"
#include "platform/core/Registry.h"

namespace holdout {

void EnemiesManager::Register(Registry& registry) {
    // No code adds an enemy; level data may.
    registry.Add<EnemiesManager>("EnemiesManager").Listener<&EnemiesManager::AddEnemy>("AddEnemy");
}

void EnemiesManager::OnFrame() {
    if (_enemiesCount != 0) return;
    GameManager* game = GameManager::Instance();
    // Win leaves Play, so this wins once per attempt.
    if (game && game->GetCurrentGameState() == GameState::Play) game->Win();
}

}  // namespace holdout
