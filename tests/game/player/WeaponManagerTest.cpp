/*
 * Tests the weapon manager on small rigs whose guns are generated as JSON, without an aiming
 * object or any input. GunJson writes one gun and RigFiles puts the guns into a scene with the
 * managers and a warning object. The tests then set the trigger, play a shot's animation event or
 * change the game's state, step the world and look at the guns, the hit event or the warning. The
 * last test checks that a badly formed rig fails to load with an error that says where.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

#include "game/debug/DebugManager.h"
#include "game/flow/GameManager.h"
#include "game/player/WeaponManager.h"
#include "game/weapon/Gun_Controller.h"
#include "platform/animation/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/LoadError.h"
#include "tests/game/player/RigFixture.h"
#include "tests/support/TestWorld.h"
#include "tests/support/WeaponFixture.h"

namespace holdout {
namespace {

std::string GunJson(const std::string& name, int capacity) {
    // The name serves both as the object's name and in the animator's path, so the gun only
    // resolves as a direct child of "Rig".
    return fmt::format(R"({{"name": "{0}", "components": [{{"class": "Animator", "Controller": "Gun"}},
        {{"class": "Gun_Controller", "animator": "Rig/{0}", "AmmoQuantity": {1}, "damage": 25}}]}})",
                       name, capacity);
}

// A rig "Rig" with the given children, its warning "Warning", and the managers that it reads.
test::TestWorld::Files RigFiles(int selected, const std::string& children, bool switchA = true) {
    // The order of the objects matters: the rig is the fourth, and the load-error test looks for
    // it at index 3.
    return {{"scenes/main.json", fmt::format(R"({{"objects": [
                 {{"name": "Game", "components": [{{"class": "GameManager"}}]}},
                 {{"name": "Debug", "components": [{{"class": "DebugManager", "SODebugVariables": "Switches"}}]}},
                 {{"name": "Warning"}},
                 {{"name": "Rig", "components": [{{"class": "WeaponManager", "selectedWeapon": {},
                   "Warning": "Warning"}}], "children": [{}]}}]}})",
                                             selected, children)},
            {"assets/Switches.json", test::SwitchesAsset(switchA, false)},
            {"animation/Gun.json", test::BareGunController()}};
}

class WeaponManagerTest : public test::RigTest {};

TEST_F(WeaponManagerTest, OnlyTheSelectedChildIsTheActiveGun) {
    // The middle of three is selected, so a manager that simply kept the first or the last gun
    // would fail.
    test::TestWorld tw(RigFiles(1, GunJson("G0", 30) + ", " + GunJson("G1", 30) + ", " + GunJson("G2", 30)));
    tw.Start();
    tw.Step();
    EXPECT_FALSE(tw->FindObject("Rig/G0")->IsActiveSelf());
    EXPECT_TRUE(tw->FindObject("Rig/G1")->IsActiveSelf());
    EXPECT_FALSE(tw->FindObject("Rig/G2")->IsActiveSelf());

    WeaponManager& rig = *tw->FindObject("Rig")->GetComponent<WeaponManager>();
    rig.SetShootingOn();
    // The trigger is read from the animator after a frame has run, not straight after the call.
    tw.Step();
    EXPECT_TRUE(tw->FindObject("Rig/G1")->GetComponent<Animator>()->GetBool("Fire"))
        << "the trigger reaches it";
    rig.SetShootingOff();
    tw.Step();
    EXPECT_FALSE(tw->FindObject("Rig/G1")->GetComponent<Animator>()->GetBool("Fire"));
}

TEST_F(WeaponManagerTest, ALandedShotRaisesOneHitEventWithTheGunsDamage) {
    test::TestWorld tw(RigFiles(0, GunJson("G0", 30)));
    tw.Start();
    tw.Step();
    std::vector<float> hits;
    tw->FindObject("Rig")->GetComponent<WeaponManager>()->HitEvent.AddListener(
        [&](float damage) { hits.push_back(damage); });
    test::CallAnimationEvent(*tw->FindObject("Rig/G0")->GetComponent<Gun_Controller>(),
                             "AddSingleFireEffects");
    // Four frames are about 0.067 s, past the 0.05 s delay of the report. Comparing with a list of
    // one value checks the damage and also that no second event came.
    tw.Step(4);
    EXPECT_EQ(hits, std::vector<float>{25.0f});
}

TEST_F(WeaponManagerTest, WithSwitchAOnTheWarningShowsBelowTenRoundsDuringPlay) {
    struct Case {
        int rounds;
        bool shown;
    };
    // The two sides of the limit: 9 rounds show the warning and 10 do not. The gun starts with a
    // full clip, so its capacity sets the number of rounds and nothing has to be fired.
    for (const Case c : {Case{9, true}, Case{10, false}}) {
        SCOPED_TRACE(c.rounds);
        test::TestWorld tw(RigFiles(0, GunJson("G0", c.rounds)));
        tw.Start();
        SceneObject& warning = *tw->FindObject("Warning");
        tw.Step();
        // This holds for the gun with 9 rounds too, so being low on ammunition is not enough
        // without play.
        EXPECT_FALSE(warning.IsActiveSelf()) << "hidden outside play";
        GameManager::Instance()->StartLevel();
        tw.Step();
        EXPECT_EQ(warning.IsActiveSelf(), c.shown);
        GameManager::Instance()->Win();
        tw.Step();
        EXPECT_FALSE(warning.IsActiveSelf());
    }
}

TEST_F(WeaponManagerTest, WithSwitchAOffTheWarningIsLeftAsItIsDuringPlay) {
    // Five rounds are well below the limit, so only the switch can keep the warning hidden.
    test::TestWorld tw(RigFiles(0, GunJson("G0", 5), false));
    tw.Start();
    SceneObject& warning = *tw->FindObject("Warning");
    // Play begins before the first frame, so no frame outside play has had the chance to hide the
    // warning.
    GameManager::Instance()->StartLevel();
    tw.Step(3);
    EXPECT_FALSE(warning.IsActiveSelf()) << "never switched on";

    DebugVariablesSO& switches = *DebugManager::Instance()->SODebugVariables.Get();
    // Changes the asset that the running manager reads, so it takes effect on the next frame
    // without a reload.
    switches.SetDEBUG_TestFeatureA(true);
    tw.Step();
    ASSERT_TRUE(warning.IsActiveSelf());
    // With the switch off the manager neither shows nor hides the warning during play, so it keeps
    // its last state. Leaving play hides it whatever the switch says.
    switches.SetDEBUG_TestFeatureA(false);
    tw.Step(3);
    EXPECT_TRUE(warning.IsActiveSelf()) << "kept until play ends";
    GameManager::Instance()->Fail();
    tw.Step();
    EXPECT_FALSE(warning.IsActiveSelf());
}

TEST_F(WeaponManagerTest, ARigThatCannotReachItsGunIsALoadError) {
    struct Case {
        int selected;
        std::string children;
        const char* says;
    };
    // With one child the only valid index is 0, so -1 and 1 lie just outside on either side. In
    // the last case the selected gun is fine and another child is at fault: every child needs a
    // Gun_Controller, not just the one in use.
    const Case cases[] = {
        {-1, GunJson("G0", 30), "got -1"},
        {1, GunJson("G0", 30), "got 1"},
        {0, GunJson("G0", 30) + R"(, {"name": "Holster"})", "\"Holster\" has no Gun_Controller"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        try {
            test::TestWorld tw(RigFiles(c.selected, c.children));
            tw.Start();
            // Reached only if nothing was thrown. It records the failure without leaving the loop,
            // so the remaining cases still run.
            ADD_FAILURE() << "loaded";
        } catch (const LoadError& error) {
            EXPECT_EQ(error.File(), "scenes/main.json");
            // The place is the weapon manager on the rig, even when the fault lies in a child such
            // as "Holster".
            EXPECT_NE(error.Place().find("/objects/3/components/0"), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace holdout
