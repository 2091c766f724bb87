#pragma once

// Counts the level's zombies still to be killed and wins the level when none is left during play. The
// spawner announces the count on its first frame; each zombie lowers it at its death. The count has no
// floor and is compared with 0 exactly, so a level whose spawner makes more zombies than it announces
// is won once the announced number have died.
//
// Level data: none. Listener: AddEnemy (no code calls it).

#include "game/flow/SingletonBaseClass.h"

namespace holdout {

class Registry;

class EnemiesManager : public SingletonBaseClass<EnemiesManager> {
public:
    static void Register(Registry& registry);

    void OnFrame() override;

    void SetEnemies(int amount) { _enemiesCount = amount; }
    void AddEnemy() { ++_enemiesCount; }
    void RemoveEnemy() { --_enemiesCount; }

private:
    int _enemiesCount = 0;
};

}  // namespace holdout
