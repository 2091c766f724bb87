#pragma once

// A small player rig in play for the tests of the view, the damage feedback, the cover and the shake:
// the player at the origin with its life, view axes, view mount and shaking camera, the soldier with
// a controller that only keeps its triggers, the weapon holder, the overlay and the two arrows, run by
// a game manager and a debug manager whose switches the test picks.
//
//   Player                  Player, ShootableParent (life 30), CoverManager
//     H                     the horizontal axis, at rest turned by 180
//       V                   the vertical axis
//         Mount             the view mount that slides
//           Cam             CameraShaker
//           Holder          the weapon holder
//     Soldier               ThirdPerson, Animator, at local x 0.3
//   Hud/Vignette            VignetteDamage on a canvas group
//   Hud/Arrows              DamagesArrows, with the images Hud/Arrows/Left and Hud/Arrows/Right

#include <string>

#include "platform/core/World.h"
#include "tests/game/player/RigFixture.h"
#include "tests/support/TestWorld.h"

namespace holdout {
class Animator;
class CoverManager;
class Player;
class SceneObject;
class ShootableParent;
}  // namespace holdout

namespace holdout::test {

// View limits 40 (yaw) and 20 (pitch); cover speed 6, cover height -0.5, standing height 0.
struct PlayerRigOptions {
    float damping = 10.0f;
    bool switchC = false;
};

class PlayerRig {
public:
    explicit PlayerRig(PlayerRigOptions options = {});

    World& GetWorld() { return world.GetWorld(); }
    void Step(int frames = 1) { world.Step(frames); }
    SceneObject& Find(const std::string& path);

    Player& GetPlayer();
    ShootableParent& Life();
    CoverManager& Cover();
    Animator& SoldierAnimator();

    TestWorld world;
};

}  // namespace holdout::test
