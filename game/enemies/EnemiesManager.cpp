#include "game/enemies/EnemiesManager.h"

#include <algorithm>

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
    if (_zombies.size() >= _sweepAt) {
        std::erase_if(_zombies, [](const Handle<Zombie>& kept) { return !kept; });
        _sweepAt = std::max(2 * _zombies.size(), SweepFloor);
    }
    _zombies.emplace_back(zombie);
}

void EnemiesManager::OnFrame() {
    if (_enemiesCount != 0) return;
    GameManager* game = GameManager::Instance();
    // Win leaves Play, so this wins once per attempt.
    if (game && game->GetCurrentGameState() == GameState::Play) game->Win();
}

}  // namespace holdout
