#include "game/enemies/EnemiesManager.h"

#include "game/enemies/Zombie.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameState.h"
#include "platform/core/Registry.h"

namespace holdout {

void EnemiesManager::Register(Registry& registry) {
    // No code adds an enemy; level data may.
    registry.Add<EnemiesManager>("EnemiesManager").Listener<&EnemiesManager::AddEnemy>("AddEnemy");
}

void EnemiesManager::AddZombie(Zombie& zombie) {
    // The removed ones go first, so the list holds no more than the zombies there are.
    std::erase_if(_zombies, [](const Handle<Zombie>& kept) { return !kept; });
    _zombies.emplace_back(zombie);
}

void EnemiesManager::OnFrame() {
    if (_enemiesCount != 0) return;
    GameManager* game = GameManager::Instance();
    // Win leaves Play, so this wins once per attempt.
    if (game && game->GetCurrentGameState() == GameState::Play) game->Win();
}

}  // namespace holdout
