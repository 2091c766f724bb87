#pragma once

// Counts the level's zombies still to be killed and wins the level when none is left during play. The
// spawner announces the count on its first frame; each zombie lowers it at its death. The count has no
// floor and is compared with 0 exactly, so a level whose spawner makes more zombies than it announces
// is won once the announced number have died.
//
// It also keeps the zombies made while it is the instance, in the order they were made, so that what
// must find them (the bot) need not search the scene: a zombie that is gone reads as an empty handle
// until the list is next swept. A sweep drops the gone ones when a new zombie finds the list grown to
// twice the length the last sweep left (and at least SweepFloor), so a spawn costs constant time on
// average however many zombies there are, and the list never holds more than twice as many as there
// were then.
//
// Level data: none. Listener: AddEnemy (no code calls it).

#include <cstddef>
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

    static constexpr std::size_t SweepFloor = 16;

private:
    int _enemiesCount = 0;
    std::vector<Handle<Zombie>> _zombies;
    // The length at which the next arrival sweeps the list.
    std::size_t _sweepAt = SweepFloor;
};

}  // namespace holdout
