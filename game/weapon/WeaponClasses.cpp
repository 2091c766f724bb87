#include "game/weapon/WeaponClasses.h"

namespace holdout {

void RegisterWeaponClasses(Registry& registry) {
    (void)registry;
}

}  // namespace holdout
