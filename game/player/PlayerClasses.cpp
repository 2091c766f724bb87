/*
 * Runs the Register function of each player class on the one registry it is given; a new player
 * class needs its own call here, after that of any base it inherits.
 */
#include "game/player/PlayerClasses.h"

#include "game/player/AimingManager.h"
#include "game/player/CrossHairAnimation.h"
#include "game/player/PlayerInput.h"
#include "game/player/WeaponManager.h"
#include "game/player/WeaponsMover.h"

namespace holdout {

void RegisterPlayerClasses(Registry& registry) {
    PlayerInput::Register(registry);
    AimingManager::Register(registry);
    CrossHairAnimation::Register(registry);
    WeaponManager::Register(registry);
    WeaponsMover::Register(registry);
}

}  // namespace holdout
