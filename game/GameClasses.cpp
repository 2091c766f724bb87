/*
 * Registers the game's classes by handing one registry to each game area's own registration
 * function in a fixed order, which matters because base classes must be registered before the
 * classes derived from them.
 */
#include "game/GameClasses.h"

#include "game/debug/DebugClasses.h"
#include "game/desktop/DesktopClasses.h"
#include "game/economy/EconomyClasses.h"
#include "game/enemies/EnemiesClasses.h"
#include "game/flow/FlowClasses.h"
#include "game/player/PlayerClasses.h"
#include "game/weapon/WeaponClasses.h"

namespace holdout {

void RegisterGameClasses(Registry& registry) {
    RegisterFlowClasses(registry);
    RegisterEconomyClasses(registry);
    RegisterDebugClasses(registry);
    RegisterEnemiesClasses(registry);
    RegisterPlayerClasses(registry);
    RegisterWeaponClasses(registry);
    RegisterDesktopClasses(registry);
}

}  // namespace holdout
