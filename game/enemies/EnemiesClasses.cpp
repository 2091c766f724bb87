#include "game/enemies/EnemiesClasses.h"

namespace holdout {

void RegisterEnemiesClasses(Registry& registry) {
    (void)registry;
}

}  // namespace holdout
