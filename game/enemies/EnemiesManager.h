#pragma once

// Counts the level's zombies still to be killed and wins the level when none is left during play. The
// spawner announces the count on its first frame; each zombie lowers it at its death. The count has no
// floor and is compared with 0 exactly, so a level whose spawner makes more zombies than it announces
// is won once the announced number have died.
//
// It also keeps the zombies made while it is the instance, in the order they were made, so that what
// must find them (the bot) need not search the scene: a zombie that is gone reads as an empty handle
// until the next one comes.
//
// Level data: none. Listener: AddEnemy (no code calls it).

#include <vector>

#include "game/flow/SingletonBaseClass.h"
#include "platform/core/Handle.h"

namespace holdout {

class Registry;
class Zombie;

class EnemiesManager : public SingletonBaseClass<EnemiesManager> {
public:
    static void Register(Registry& registry);

    void OnFrame() override;

    void SetEnemies(int amount) { _enemiesCount = amount; }
    void AddEnemy() { ++_enemiesCount; }
    void RemoveEnemy() { --_enemiesCount; }

    // Called by each zombie as it is created.
    void AddZombie(Zombie& zombie);
    const std::vector<Handle<Zombie>>& Zombies() const { return _zombies; }

private:
    int _enemiesCount = 0;
    std::vector<Handle<Zombie>> _zombies;
};

}  // namespace holdout
