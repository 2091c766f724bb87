/*
 * Passes one registry to the enemies components in a fixed order, each adding itself under its own
 * name; a new class needs its own call here.
 */
#include "game/enemies/EnemiesClasses.h"

#include "game/enemies/EnemiesManager.h"
#include "game/enemies/LifeBar.h"
#include "game/enemies/ShootableParent.h"
#include "game/enemies/ZombieTarget.h"
#include "game/enemies/ZombieTargets.h"

namespace holdout {

void RegisterEnemiesClasses(Registry& registry) {
    ShootableParent::Register(registry);
    LifeBar::Register(registry);
    ZombieTarget::Register(registry);
    ZombieTargets::Register(registry);
    EnemiesManager::Register(registry);
}

}  // namespace holdout
