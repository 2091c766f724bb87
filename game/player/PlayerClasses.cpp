/*
 * Gathers the registration of the player classes in one call, handing the same registry to each
 * class's own Register.
 */
#include "game/player/PlayerClasses.h"

#include "game/player/AimingManager.h"
#include "game/player/CameraShaker.h"
#include "game/player/CoverManager.h"
#include "game/player/CrossHairAnimation.h"
#include "game/player/DamagesArrows.h"
#include "game/player/Player.h"
#include "game/player/PlayerInput.h"
#include "game/player/SOPlayer.h"
#include "game/player/ThirdPerson.h"
#include "game/player/VignetteDamage.h"
#include "game/player/WeaponManager.h"
#include "game/player/WeaponsMover.h"

namespace holdout {

void RegisterPlayerClasses(Registry& registry) {
    PlayerInput::Register(registry);
    AimingManager::Register(registry);
    CrossHairAnimation::Register(registry);
    WeaponManager::Register(registry);
    WeaponsMover::Register(registry);
    SOPlayer::Register(registry);
    // Player precedes VignetteDamage, DamagesArrows and CoverManager although its fields refer to
    // them, so this order does not follow field references.
    Player::Register(registry);
    VignetteDamage::Register(registry);
    DamagesArrows::Register(registry);
    CoverManager::Register(registry);
    ThirdPerson::Register(registry);
    CameraShaker::Register(registry);
}

}  // namespace holdout
