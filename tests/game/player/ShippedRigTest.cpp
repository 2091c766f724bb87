// The shipped player rig in a bare level, run by small managers of the test's own: the wiring of the
// finger, the cover, the view, the life and its feedback, the soldier's reload and death.

#include <gtest/gtest.h>

#include <string>

#include "game/debug/DebugManager.h"
#include "game/enemies/ShootableParent.h"
#include "game/flow/GameManager.h"
#include "game/player/CoverManager.h"
#include "game/player/Player.h"
#include "game/player/WeaponManager.h"
#include "game/weapon/Gun_Controller.h"
#include "platform/animation/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "tests/game/player/RigFixture.h"
#include "tests/support/ShippedFiles.h"
#include "tests/support/TestWorld.h"

namespace holdout {
namespace {

// The camera and the weapon holder are looked up below this path.
constexpr const char* View = "PlayerRig/HorizontalAxis/VerticalAxis/View";
constexpr const char* Soldier = "PlayerRig/Soldier";

// The shipped templates and assets stay as they are; only the build list and the scene are set
// here. The scene holds the rig and the three managers, with the shipped debug variables.
test::TestWorld::Files RigFiles() {
    test::TestWorld::Files files = test::ShippedTemplatesAndAssets();
    files["build.json"] = R"({"scenes": ["scenes/main.json"]})";
    files["scenes/main.json"] = R"({"objects": [
        {"name": "Game", "components": [{"class": "GameManager"}, {"class": "HapticPresets"},
            {"class": "DebugManager", "SODebugVariables": "DebugVariables"}]},
        {"template": "PlayerRig"}]})";
    return files;
}

class ShippedRigTest : public test::RigTest {};

// One continuous run: each part starts from the state the part before it left, so moving or
// dropping a step changes what the later checks see.
TEST_F(ShippedRigTest, TheFingerStandsTheSoldierUpTurnsTheViewAndFiresBlowsAreFeltAndTheLastOneKills) {
    test::TestWorld tw(RigFiles());
    tw.Start();
    World& world = tw.GetWorld();
    // A swipe of 500 pixels to the right, given in frames so that the steps below can be counted
    // against it.
    test::ScriptInput(world)
        .Press(InputMoment::Frame(3), {540, 960})
        .Move(InputMoment::Frame(4), {1040, 960})
        .Release(InputMoment::Frame(40), {1040, 960});
    // This is frame 1; the level starts after it and before the press in frame 3.
    tw.Step();
    GameManager::Instance()->StartLevel();
    CoverManager& cover = *world.FindObject("PlayerRig")->GetComponent<CoverManager>();
    ShootableParent& life = *world.FindObject("PlayerRig")->GetComponent<ShootableParent>();
    const Gun_Controller& rifle = *world.FindObject(std::string(View) + "/WeaponHolder/Weapons/GunRifle")
                                       ->GetComponent<Gun_Controller>();
    EXPECT_TRUE(cover.IsCover()) << "a level starts in cover";

    // These steps end with frame 4, after the press and the move.
    tw.Step(3);
    EXPECT_FALSE(cover.IsCover()) << "the finger stands the soldier up";
    EXPECT_EQ(world.FindObject(Soldier)->GetTransform().GetLocalPosition().z, -200.0f);
    // These end with frame 41, one past the release in frame 40.
    tw.Step(37);
    EXPECT_TRUE(cover.IsCover()) << "and lifting it takes cover";
    // The axis rests at 180, so any clear excess is a turn to the right. How far it turned depends
    // on the shipped settings and is left open.
    EXPECT_GT(world.FindObject("PlayerRig/HorizontalAxis")->GetTransform().GetLocalEulerAngles().y, 180.1f)
        << "the swipe to the right turned the view";
    EXPECT_LT(rifle.GetClip(), 30) << "the rifle fired while the finger was down";

    const CanvasGroup& overlay =
        *world.FindObject("PlayerRig/HUD/DamageVignette")->GetComponent<CanvasGroup>();
    const Image& lifeBar = *world.FindObject("PlayerRig/HUD/LifeBar/Fill")->GetComponent<Image>();
    const Transform& camera = world.FindObject(std::string(View) + "/Camera")->GetTransform();
    life.TakeDamage(10.0f);
    EXPECT_EQ(overlay.Alpha, 1.0f);
    // A blow of 10 takes a tenth off the bar, so the shipped life is 100 and the blow of 90
    // further down is exactly the rest.
    EXPECT_FLOAT_EQ(lifeBar.GetFillAmount(), 0.9f);
    bool shook = false;
    for (int frame = 0; frame < 40; ++frame) {
        // The offset is looked at in each frame, since one reading might hit a moment when the
        // camera is at its centre.
        shook = shook || camera.GetLocalPosition() != glm::vec3(0.0f);
        tw.Step();
    }
    EXPECT_TRUE(shook);
    // Once the shake is over the camera is back at exactly zero, with no drift left behind.
    EXPECT_EQ(camera.GetLocalPosition(), glm::vec3(0.0f));
    // A blow from behind on the right, wherever the swipe left the view.
    Player::Instance()->LocateDamage({4.0f, 0.0f, -3.0f});
    EXPECT_EQ(world.FindObject("PlayerRig/HUD/DamageArrows/Right")->GetComponent<Image>()->GetColor().a,
              1.0f);

    // A manual reload of the rifle plays the soldier's reload.
    const Animator& soldier = *world.FindObject(Soldier)->GetComponent<Animator>();
    // The switch is set on the loaded asset before the reload is asked for, and it stays on
    // through the death below.
    DebugManager::Instance()->SODebugVariables->SetDEBUG_TestFeatureA(true);
    world.FindObject(std::string(View) + "/WeaponHolder/Weapons")
        ->GetComponent<WeaponManager>()
        ->ForceReload();
    tw.Step();
    // One frame is enough for the soldier to count as reloading, though the blend into that state
    // is still running.
    EXPECT_EQ(soldier.GetCurrentStateName(0), "Reload");

    // The killing blow comes in the middle of that blend. The level fails and the bar empties at
    // once, while the soldier's death has to wait for the blend.
    life.TakeDamage(90.0f);
    EXPECT_EQ(GameManager::Instance()->GetCurrentGameState(), GameState::Fail);
    EXPECT_EQ(lifeBar.GetFillAmount(), 0.0f);
    EXPECT_FALSE(world.FindObject(std::string(View) + "/WeaponHolder")->IsActiveSelf());
    // It falls once the blend into the reload is over.
    tw.Step(10);
    EXPECT_EQ(soldier.GetCurrentStateName(0), "Death");
}

}  // namespace
}  // namespace holdout
