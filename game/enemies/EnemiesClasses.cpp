#include "game/enemies/EnemiesClasses.h"

#include "game/enemies/EnemiesManager.h"
#include "game/enemies/ZombieTarget.h"
#include "game/enemies/ZombieTargets.h"

namespace holdout {

void RegisterEnemiesClasses(Registry& registry) {
    ZombieTarget::Register(registry);
    ZombieTargets::Register(registry);
    EnemiesManager::Register(registry);
}

}  // namespace holdout
