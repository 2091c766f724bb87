/*
 * Passes one registry to each desktop component in turn, and each class adds its own name and,
 * where it has them, its data fields.
 */
#include "game/desktop/DesktopClasses.h"

#include "game/desktop/CameraController.h"
#include "game/desktop/Collimator.h"
#include "game/desktop/ControlsInfo.h"
#include "game/desktop/Crosshair.h"
#include "game/desktop/DesktopGunRig.h"
#include "game/desktop/Exit.h"
#include "game/desktop/MovementAnimation.h"
#include "game/desktop/PlayerMovement.h"
#include "game/desktop/SimpleTextureDrawing.h"
#include "game/desktop/WeaponSelection.h"

namespace holdout {

// A new desktop component needs a line here, or this call will not register it and level data
// relying on it cannot name the class.
void RegisterDesktopClasses(Registry& registry) {
    PlayerMovement::Register(registry);
    MovementAnimation::Register(registry);
    CameraController::Register(registry);
    Crosshair::Register(registry);
    ControlsInfo::Register(registry);
    Exit::Register(registry);
    Collimator::Register(registry);
    WeaponSelection::Register(registry);
    SimpleTextureDrawing::Register(registry);
    DesktopGunRig::Register(registry);
}

}  // namespace holdout
