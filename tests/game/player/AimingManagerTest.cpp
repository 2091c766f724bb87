/*
 * Checks the way from the view ray to the gun's trigger and from a reported shot to the target's
 * life. Range builds a world with a level in play and a finger down; Look turns the view and steps
 * frames, in which AimingManager picks a target, colours the crosshair and sets the "Fire"
 * parameter. Hit then acts on the target chosen in the last frame, so a test has to step before it
 * hits. A ray can meet a living shootable, which becomes the target, nothing, which clears the
 * aim, or scenery without a life, which leaves the aim alone. Switch B decides whether the finger
 * alone fires or a target is needed too.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <string>

#include "game/enemies/ShootableParent.h"
#include "game/flow/GameManager.h"
#include "game/player/AimingManager.h"
#include "game/weapon/Gun_Controller.h"
#include "platform/animation/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/Image.h"
#include "tests/game/player/RigFixture.h"
#include "tests/support/TestWorld.h"
#include "tests/support/WeaponFixture.h"

namespace holdout {
namespace {

using test::ScriptInput;

// The view camera "View" sits at the origin; turning it picks what the aim ray meets:
//   yaw 0    the zombie (layer 6, tag "Zombie"), with a second shootable "Backer" behind it
//   yaw 90   a barrel (layer 6, no tag)
//   yaw 270  a wall on layer 6 without a life
//   yaw 180  a shootable on layer 0, which the ray does not see: empty sky
// The aiming object comes before the rig, so the trigger it sets is on the gun's "Fire" parameter in
// the same frame.
constexpr const char* Scene = R"({"objects": [
    {"name": "Game", "components": [{"class": "GameManager"}, {"class": "HapticPresets"}]},
    {"name": "Debug", "components": [{"class": "DebugManager", "SODebugVariables": "Switches"}]},
    {"name": "Player", "components": [
        {"class": "PlayerInput"},
        {"class": "AimingManager", "ShooterCam": "View", "WeaponManagerObject": "Rig", "InputManager": "Player",
         "CrosshairBase": "Crosshair", "CrosshairTarget": "Marker", "BloodVFX": "Blood"}]},
    {"name": "View", "components": [{"class": "Camera"}]},
    {"name": "Crosshair", "components": [{"class": "Image"}]},
    {"name": "Marker", "active": false},
    {"name": "Rig", "components": [{"class": "WeaponManager", "selectedWeapon": 0,
        "HitEvent": [{"target": "Player", "class": "AimingManager", "method": "Hit"}]}],
     "children": [{"name": "Gun", "components": [
        {"class": "Animator", "Controller": "Gun"},
        {"class": "Gun_Controller", "animator": "Rig/Gun", "AmmoQuantity": 30, "damage": 25}]}]},
    {"name": "Zombie", "tag": "Zombie", "layer": 6, "position": [0, 0, 10],
     "components": [{"class": "BoxCollider"}, {"class": "ShootableParent", "Lifespan": 30}]},
    {"name": "Backer", "layer": 6, "position": [0, 0, 20],
     "components": [{"class": "BoxCollider"}, {"class": "ShootableParent", "Lifespan": 30}]},
    {"name": "Barrel", "layer": 6, "position": [10, 0, 0],
     "components": [{"class": "BoxCollider"}, {"class": "ShootableParent", "Lifespan": 20}]},
    {"name": "Wall", "layer": 6, "position": [-10, 0, 0], "components": [{"class": "BoxCollider", "Size": [1, 4, 4]}]},
    {"name": "Unseen", "position": [0, 0, -10],
     "components": [{"class": "BoxCollider"}, {"class": "ShootableParent", "Lifespan": 10}]}
]})";

// The values are yaw angles in degrees and are passed to the view's transform as numbers. Forward
// is +z at 0 and +x at 90, where the barrel stands.
enum Yaw { AtZombie = 0, AtBarrel = 90, AtSky = 180, AtWall = 270 };

constexpr glm::vec2 Finger{540.0f, 960.0f};

// A level in play with the finger down from frame 1 and the view turned as asked.
class Range {
public:
    // No frame is stepped here, so the first Look also brings the press. The world has to be
    // started before GameManager::Instance() and FindObject are used.
    explicit Range(bool switchB)
        : world({{"scenes/main.json", Scene},
                 {"templates/Blood.json", R"({"root": {"name": "Blood"}})"},
                 {"assets/Switches.json", test::SwitchesAsset(false, switchB)},
                 {"animation/Gun.json", test::BareGunController()}}) {
        world.Start();
        GameManager::Instance()->StartLevel();
        script = &ScriptInput(world.GetWorld());
        script->Press(InputMoment::Frame(1), Finger);
        aim = world->FindObject("Player")->GetComponent<AimingManager>();
    }

    // The view is turned before the frames run, so the first of them already casts the ray in the
    // new direction.
    void Look(Yaw yaw, int frames = 1) {
        world->FindObject("View")->GetTransform().SetLocalEulerAngles(
            glm::vec3(0, static_cast<float>(yaw), 0));
        world.Step(frames);
    }
    bool Trigger() { return world->FindObject("Rig/Gun")->GetComponent<Animator>()->GetBool("Fire"); }
    // The crosshair counts as red when its green channel is exactly 0.
    bool Red() { return Crosshair().GetColor().g == 0.0f; }
    bool Marker() { return world->FindObject("Marker")->IsActiveSelf(); }
    Image& Crosshair() { return *world->FindObject("Crosshair")->GetComponent<Image>(); }
    // The object must still be in the world, since the result of FindObject is dereferenced; after
    // a target is destroyed, ask for another name.
    ShootableParent& Life(const char* name) {
        return *world->FindObject(name)->GetComponent<ShootableParent>();
    }
    // Null until a hit makes an instance of the Blood template, whose root has this name.
    SceneObject* Blood() { return world->FindObject("Blood"); }

    test::TestWorld world;
    // This pointer and `aim` lead into `world` and are good only as long as it lives.
    ScriptedInput* script = nullptr;
    AimingManager* aim = nullptr;
};

// Where the ray from the view meets the zombie's box.
bool AtZombieFace(const SceneObject& object) {
    // The zombie stands at z = 10 and its box reaches half a unit towards the view, so the ray
    // from the origin meets it at z = 9.5.
    return glm::distance(object.GetTransform().GetPosition(), glm::vec3(0, 0, 9.5f)) < 1e-3f;
}

class AimingManagerTest : public test::RigTest {};

TEST_F(AimingManagerTest, TheTriggerFollowsTheFingerOrWithSwitchBALiveTarget) {
    struct Case {
        const char* what;
        bool switchB;
        bool finger;
        Yaw yaw;
        bool trigger;
        bool overTarget;
    };
    // The trigger is on when the finger is down and either B is off or a target is met. The
    // crosshair and marker need both finger and target, so looking at the zombie without a finger
    // leaves them off.
    const Case cases[] = {
        {"sky, B off: fires at nothing", false, true, AtSky, true, false},
        {"sky, B on", true, true, AtSky, false, false},
        {"zombie, B off", false, true, AtZombie, true, true},
        {"zombie, B on", true, true, AtZombie, true, true},
        {"barrel, B on", true, true, AtBarrel, true, true},
        {"no finger, B off", false, false, AtZombie, false, false},
        {"no finger, B on", true, false, AtZombie, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Range range(c.switchB);
        // Lifted in the same frame as the press, so no finger is down by the end of the two frames
        // below.
        if (!c.finger) range.script->Release(InputMoment::Frame(1), Finger);
        range.Look(c.yaw, 2);
        EXPECT_EQ(range.Trigger(), c.trigger);
        EXPECT_EQ(range.Red(), c.overTarget);
        EXPECT_EQ(range.Marker(), c.overTarget);
        EXPECT_TRUE(range.Crosshair().Object().IsActiveSelf());
    }
}

TEST_F(AimingManagerTest, AHitDamagesTheTargetVibratesAndBleedsOnlyOnZombies) {
    struct Case {
        Yaw yaw;
        const char* target;
        // A hit of 10 leaves 20 of the zombie's 30 and 10 of the barrel's 20.
        float lifeLeft;  // as a share of the full life
        bool blood;
    };
    const Case cases[] = {
        {AtZombie, "Zombie", 20.0f / 30.0f, true},
        {AtBarrel, "Barrel", 10.0f / 20.0f, false},
        {AtSky, nullptr, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yaw);
        Range range(false);
        range.Look(c.yaw);
        // Cleared after the aim has settled, so that what is counted below comes from the hit.
        haptics.Clear();
        range.aim->Hit(10.0f);
        range.world.Step();
        EXPECT_EQ(LightImpacts(), c.target ? 1 : 0);
        // Backer stands in line behind the zombie and must keep its full life: a hit stops at the
        // first shootable.
        for (const char* name : {"Zombie", "Barrel", "Backer"}) {
            const bool hit = c.target && std::string(name) == c.target;
            EXPECT_FLOAT_EQ(range.Life(name).GetLifeRatio(), hit ? c.lifeLeft : 1.0f) << name;
        }
        // An assertion that ends the test, because the block below dereferences the object.
        ASSERT_EQ(range.Blood() != nullptr, c.blood);
        if (c.blood) {
            EXPECT_TRUE(AtZombieFace(*range.Blood())) << "where the ray met it";
            // Blood stays in the scene on its own and is not tied to the object that was hit.
            EXPECT_EQ(range.Blood()->GetParent(), nullptr);
        }
    }
}

TEST_F(AimingManagerTest, SceneryWithoutALifeKeepsTheAimAsItWas) {
    for (const bool switchB : {false, true}) {
        SCOPED_TRACE(switchB);
        Range range(switchB);
        range.Look(AtZombie);
        // Several frames on the wall show that the old target is held and does not fade after one
        // frame.
        range.Look(AtWall, 3);
        EXPECT_TRUE(range.Trigger());
        EXPECT_TRUE(range.Red());
        EXPECT_TRUE(range.Marker());
        range.aim->Hit(10.0f);
        // The hit lands on the zombie although the view faces the wall, and the blood appears at
        // the point the ray met before the turn.
        EXPECT_FLOAT_EQ(range.Life("Zombie").GetLifeRatio(), 20.0f / 30.0f) << "still the target";
        ASSERT_NE(range.Blood(), nullptr);
        EXPECT_TRUE(AtZombieFace(*range.Blood()));

        // The sky empties the aim first, so the wall now has nothing to keep. With B off the
        // finger still fires; with B on the trigger stays off.
        range.Look(AtSky);
        range.Look(AtWall);
        EXPECT_FALSE(range.Red()) << "nothing kept after the sky cleared the aim";
        EXPECT_EQ(range.Trigger(), !switchB);
    }
}

TEST_F(AimingManagerTest, AKilledTargetIsDroppedAndTheRayGoesOnOnceItIsGone) {
    for (const bool switchB : {false, true}) {
        SCOPED_TRACE(switchB);
        Range range(switchB);
        range.Look(AtZombie);
        // Equal to the zombie's Lifespan of 30, so its life ends at exactly 0.
        range.aim->Hit(30.0f);
        EXPECT_FALSE(range.Life("Zombie").IsAlive());
        haptics.Clear();
        // No frame has run since the kill, so Hit itself has to notice that the target is dead.
        range.aim->Hit(10.0f);
        EXPECT_EQ(LightImpacts(), 0) << "a dead target takes no hits";

        // The dead zombie is still in the scene and stops the ray, so Backer is not picked yet and
        // the aim reads as empty.
        range.world.Step();
        EXPECT_FALSE(range.Red());
        EXPECT_FALSE(range.Marker());
        EXPECT_EQ(range.Trigger(), !switchB);

        range.world->Destroy(*range.world->FindObject("Zombie"));
        // The zombie leaves at the end of the first frame; the second is the first whose ray can
        // reach Backer.
        range.world.Step(2);
        EXPECT_TRUE(range.Red()) << "the shootable behind is the target now";
        EXPECT_TRUE(range.Trigger());
        range.aim->Hit(10.0f);
        EXPECT_FLOAT_EQ(range.Life("Backer").GetLifeRatio(), 20.0f / 30.0f);
    }
}

TEST_F(AimingManagerTest, ADestroyedTargetReadsAsNoTarget) {
    Range range(false);
    range.Look(AtZombie);
    range.world->Destroy(*range.world->FindObject("Zombie"));
    // Turned to the wall so that the ray finds no new target; facing forward it could go on to
    // Backer and hide a stale reference to the zombie.
    range.world->FindObject("View")->GetTransform().SetLocalEulerAngles(glm::vec3(0, AtWall, 0));
    range.world.Step();  // the zombie is gone at the end of this frame; the wall keeps the old target
    haptics.Clear();
    // No aim update has run since the zombie went, so the held target itself must read as none at
    // the moment of the hit.
    range.aim->Hit(10.0f);
    EXPECT_EQ(LightImpacts(), 0);
    EXPECT_EQ(range.Blood(), nullptr);
}

TEST_F(AimingManagerTest, ATargetKilledOrDestroyedWhileTheRayIsOnSceneryIsNoTarget) {
    for (const bool switchB : {false, true}) {
        for (const bool destroyed : {false, true}) {
            SCOPED_TRACE(testing::Message() << "B " << switchB << (destroyed ? ", destroyed" : ", killed"));
            Range range(switchB);
            range.Look(AtZombie);
            ASSERT_TRUE(range.Red());
            // Both ways of losing a target must end alike: a killed one is still in the scene, a
            // destroyed one is gone after the next frame.
            if (destroyed)
                range.world->Destroy(*range.world->FindObject("Zombie"));
            else
                range.aim->Hit(30.0f);
            // Two frames, because a destroyed zombie goes at the end of the first and the aim can
            // drop it in the second.
            range.Look(AtWall, 2);
            EXPECT_FALSE(range.Red());
            EXPECT_FALSE(range.Marker());
            EXPECT_EQ(range.Trigger(), !switchB) << "with B on, no fire at the wall";
        }
    }
}

TEST_F(AimingManagerTest, LiftingTheFingerOrLeavingPlayReleasesTheTrigger) {
    {
        // The block ends this world before the next Range is made, as both are reached through the
        // one GameManager::Instance().
        Range range(false);
        range.Look(AtZombie);
        range.script->Release(InputMoment::Frame(3), Finger);
        range.world.Step(2);
        EXPECT_FALSE(range.Trigger());
        EXPECT_FALSE(range.Marker());
        // The view still faces the zombie, so the missing finger is the only reason for the hit to
        // be dropped.
        range.aim->Hit(10.0f);
        EXPECT_FLOAT_EQ(range.Life("Zombie").GetLifeRatio(), 1.0f)
            << "a shot reported after the lift is dropped";
        EXPECT_TRUE(range.Crosshair().Object().IsActiveSelf()) << "shown while in play";
    }
    {
        Range range(false);
        range.Look(AtZombie);
        // Failing leaves play with the finger still down: the trigger must go off and, unlike
        // after a lift, the crosshair is hidden.
        GameManager::Instance()->Fail();
        range.world.Step();
        EXPECT_FALSE(range.Trigger());
        EXPECT_FALSE(range.Crosshair().Object().IsActiveSelf());

        // Returning to play is not enough to show the crosshair, so whoever restarts a level has
        // to call ShowCrosshair(true).
        GameManager::Instance()->StartLevel();
        range.world.Step();
        EXPECT_FALSE(range.Crosshair().Object().IsActiveSelf()) << "only ShowCrosshair shows it again";
        range.aim->ShowCrosshair(true);
        EXPECT_TRUE(range.Crosshair().Object().IsActiveSelf());
    }
}

TEST_F(AimingManagerTest, AShotReportedByTheGunDamagesTheTargetByTheGunsDamage) {
    Range range(true);
    range.Look(AtZombie);
    // Starts at the gun, so the scene's wiring is tested too: the event reaches Gun_Controller,
    // the report goes through the HitEvent of WeaponManager, and that calls AimingManager::Hit
    // with the gun's damage.
    test::CallAnimationEvent(*range.world->FindObject("Rig/Gun")->GetComponent<Gun_Controller>(),
                             "AddSingleFireEffects");
    // At 60 frames a second 0.05 s is three frames, so two are too few and the next one brings the
    // report.
    range.world.Step(2);
    EXPECT_FLOAT_EQ(range.Life("Zombie").GetLifeRatio(), 1.0f) << "the report comes 0.05 s after the shot";
    range.world.Step();
    // The gun's damage of 25 leaves 5 of the zombie's 30.
    EXPECT_FLOAT_EQ(range.Life("Zombie").GetLifeRatio(), 5.0f / 30.0f);
}

}  // namespace
}  // namespace holdout
