/*
 * Plays the shipped range from start to end with a scripted finger and checks the outcome across
 * guns, targets, crates and reload. The files are assembled in memory, the pointer events are
 * queued before the first frame, and the level is started after it. A loop then steps the world
 * and notes the time of shots, kill and refill as they happen, because much of this can't be read
 * from the final state. The checks after the loop work on those notes and on what is left in the
 * scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/enemies/ShootableParent.h"
#include "game/flow/GameManager.h"
#include "game/player/WeaponManager.h"
#include "game/weapon/Gun_Controller.h"
#include "platform/core/SceneObject.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/Image.h"
#include "tests/game/player/RigFixture.h"
#include "tests/support/ShippedFiles.h"
#include "tests/support/TestWorld.h"

namespace holdout {
namespace {

constexpr const char* Weapons = "PlayerRig/HorizontalAxis/VerticalAxis/View/WeaponHolder/Weapons";

// The shipped range with the shipped rig, guns, props and debris, run by small managers of the test's
// own: the game's state, the testing switches (all off: the gun reloads by itself, and the trigger
// follows the finger) and the haptics.
test::TestWorld::Files RangeFiles() {
    // Assigning to a key replaces an entry already there, so the files set below take precedence
    // over shipped ones of the same name.
    test::TestWorld::Files files = test::ShippedTemplatesAndAssets();
    const std::filesystem::path root(HOLDOUT_SOURCE_DATA_DIR);
    std::ifstream range(root / "scenes/range.json");
    std::stringstream text;
    text << range.rdbuf();
    files["scenes/range.json"] = text.str();
    // The build list names the range alone, so starting the world leads straight into it.
    files["build.json"] = R"({"scenes": ["scenes/range.json"]})";
    files["assets/RangeSwitches.json"] = test::SwitchesAsset(false, false);
    files["templates/Managers.json"] = R"({"root": {"name": "Managers",
        "components": [{"class": "DontDestroyOnLoad"}, {"class": "GameManager"}],
        "children": [
            {"name": "Debug", "components": [{"class": "DebugManager", "SODebugVariables": "RangeSwitches"}]},
            {"name": "Haptics", "components": [{"class": "HapticPresets"}]},
            {"name": "EventSystem", "components": [{"class": "EventSystem"}, {"class": "EventSystemGuard"}]}]}})";
    return files;
}

class RangeRunTest : public test::RigTest {};

TEST_F(RangeRunTest, AFingerHeldOnATargetShootsItDownAndTheGunReloadsByItselfUntilTheFingerLifts) {
    test::TestWorld tw(RangeFiles());
    tw.Start();
    World& world = tw.GetWorld();
    // The finger goes down at 1 s, moves right once so that the guns sway, and lifts at 7 s, which
    // leaves time for the kill, an empty clip, a reload and more shots.
    test::ScriptInput(world)
        .Press(InputMoment::Seconds(1.0), {540, 960})
        .Move(InputMoment::Seconds(1.5), {700, 1000})
        .Release(InputMoment::Seconds(7.0), {700, 1000});
    tw.Step();
    GameManager::Instance()->StartLevel();

    std::vector<double> shots;
    // Shots are recorded by the time their hit is reported, not the time the trigger was pulled.
    world.FindObject(Weapons)->GetComponent<WeaponManager>()->HitEvent.AddListener([&](float damage) {
        EXPECT_EQ(damage, 10.0f) << "the rifle's damage";
        shots.push_back(world.GetTime().time);
    });
    const Gun_Controller& rifle =
        *world.FindObject(std::string(Weapons) + "/GunRifle")->GetComponent<Gun_Controller>();
    // The target is destroyed during the run. A handle can be tested afterwards, where a plain
    // reference would dangle.
    const Handle<ShootableParent> target = world.FindObject("TargetCentre")->GetComponent<ShootableParent>();
    const Image& lifeBar = *world.FindObject("RangeUI/CentreBar/Fill")->GetComponent<Image>();

    // A negative time means "not yet", so only the first occurrence is kept.
    double killed = -1.0;
    bool bled = false;
    int lowest = rifle.GetClip();
    double refilled = -1.0;
    bool swayed = false;
    const Transform& container = world.FindObject(Weapons)->GetTransform();
    // The loop runs 3.5 s past the lift, so a gun that went on firing would be caught.
    while (world.GetTime().time < 10.5) {
        tw.Step();
        const double now = world.GetTime().time;
        if (killed < 0.0 && !world.FindObject("TargetCentre")) killed = now;
        // The flag holds once set, so the blood need not still be there when the loop ends.
        bled = bled || world.FindObject("DebrisBlood") != nullptr;
        // A full clip counts as a refill only after the clip was seen at 1 or 0; otherwise the
        // full clip at the start would pass for one.
        if (refilled < 0.0 && lowest <= 1 && rifle.GetClip() == 30) refilled = now;
        lowest = std::min(lowest, rifle.GetClip());
        swayed = swayed || container.GetLocalPosition().x < -0.01f;
    }

    ASSERT_FALSE(shots.empty());
    EXPECT_GT(shots.front(), 1.0);
    EXPECT_LT(shots.front(), 1.2) << "the first shot lands soon after the finger goes down";
    ASSERT_GT(killed, 0.0) << "the target is shot down and broken";
    EXPECT_LT(killed, 2.0) << "five hits of 10 on a life of 50";
    EXPECT_FALSE(target) << "its shootable went with it";
    EXPECT_NE(world.FindObject("TargetBroken"), nullptr);
    EXPECT_EQ(lifeBar.GetFillAmount(), 0.0f);
    EXPECT_TRUE(bled) << "the target is tagged as a zombie";
    EXPECT_TRUE(swayed) << "the guns sway against the finger moving right";

    EXPECT_LE(lowest, 1) << "the gun kept firing at the backstop after the kill";
    ASSERT_GT(refilled, 0.0) << "and reloaded by itself";
    const auto afterReload =
        std::count_if(shots.begin(), shots.end(), [&](double t) { return t > refilled; });
    EXPECT_GT(afterReload, 3) << "then fired on";
    // The margin of 0.05 s is for a shot already on its way at the lift, and 1e-6 is for rounding.
    EXPECT_LE(shots.back(), 7.0 + 0.05 + 1e-6) << "only a shot fired before the lift lands after it";
    // The rifle fired after its refill and has not been filled again since.
    EXPECT_LT(rifle.GetClip(), 30);

    // The finger was on the centre target, and its neighbour is still standing.
    EXPECT_NE(world.FindObject("TargetLeft"), nullptr);
    EXPECT_EQ(world.FindObject("CrateNear"), nullptr) << "broken by the grenade dropped beside it";
    EXPECT_NE(world.FindObject("CrateBroken"), nullptr);
    EXPECT_NE(world.FindObject("CrateFar"), nullptr) << "beyond the blast";
}

}  // namespace
}  // namespace holdout
