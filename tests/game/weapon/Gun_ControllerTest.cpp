/*
 * Drives a gun through a small game world and checks its rules for bullets, trigger, reloads, idle
 * and level data. Tests build a GunWorld from a GunSetup, step it frame by frame, then read the
 * magazine, the reserve, the animator parameters and the hits recorded by the rig. Some use a
 * controller whose clips raise the gun's events by themselves; others call the events by hand to
 * look at one rule alone. Bullet counts change inside the call, while a request shows in the
 * animator parameters only after a further step. A frame lasts 1/60 s, so step counts stand for
 * times.
 */
#include <gtest/gtest.h>

#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "game/weapon/GrenadeSlot.h"
#include "game/weapon/Gun_Controller.h"
#include "platform/animation/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/scene/LoadError.h"
#include "tests/support/WeaponFixture.h"

namespace holdout {
namespace {

using test::CallAnimationEvent;
using test::GunSetup;
using test::GunWorld;

// Spends bullets the way the single-fire clip counts them, with the trigger held.
void Spend(Gun_Controller& gun, int bullets) {
    // The trigger stays held on return, so callers that need it up call SetShootingOff themselves.
    // No frame passes here, so the per-frame rules have not yet seen the lower count.
    gun.SetShootingOn();
    for (int i = 0; i < bullets; ++i) CallAnimationEvent(gun, "SingleFireAmmoCounter");
}

// ---- Per-frame rules and their cycles, through the animation runtime -----------------------------------

TEST(Gun_ControllerTest, FirstFrameSetsTheGunUpAndFindsItsRig) {
    // Ammo takes the magazine's capacity, then the reserve. The reserve of 0 shows that the first
    // frame fills the magazine without drawing on it.
    GunWorld guns(GunSetup().Ammo(12, 0));
    guns.Step();
    Gun_Controller& gun = guns.Gun();
    EXPECT_EQ(gun.GetClip(), 12);
    EXPECT_NEAR(guns.Part("").GetTransform().GetLocalEulerAngles().y, 0.0f, 1e-3f) << "turned by -180";
    for (const char* shown : {"Flash1", "Flash2", "Heat", "Icon1"})
        EXPECT_TRUE(guns.Part(shown).IsActiveSelf()) << shown;
    for (const char* hidden : {"Collimator", "Icon2", "Shells", "Grenade", "Launcher"})
        EXPECT_FALSE(guns.Part(hidden).IsActiveSelf()) << hidden;
    EXPECT_FALSE(guns.Part("Light").IsActiveSelf()) << "the muzzle light keeps its level-data state";

    CallAnimationEvent(gun, "AddSingleFireEffects");
    // A hit arrives 0.05 s after its shot, which is three frames; the fourth leaves a margin.
    guns.Step(4);
    ASSERT_EQ(guns.Rig().hits.size(), 1u) << "the gun reports to the rig it found on its parent";
}

TEST(Gun_ControllerTest, AutomaticFireSpendsABulletPerShotAndReloadsAtOne) {
    // With 4 bullets and the magazine spent at 1, three shots bring on the reload. The refill then
    // takes 3 from the reserve: 1 + 10 before and 4 + 7 after both make 11.
    GunWorld guns(GunSetup().Controller(test::CycleGunController()).Ammo(4, 10));
    Gun_Controller& gun = guns.Gun();
    guns.Step(6);
    gun.SetShootingOn();

    // StepUntil gives up after the given number of frames, here two seconds, so a gun that never
    // asks for its reload fails the test instead of hanging it.
    ASSERT_TRUE(guns.StepUntil([&] { return guns.Parameter("EmptyReload"); }, 120));
    EXPECT_EQ(gun.GetClip(), 1) << "the magazine counts as spent at one bullet";
    EXPECT_FALSE(guns.Parameter("Fire"));
    EXPECT_EQ(guns.GunAnimator().GetCurrentStateName(0), "Reload");
    guns.Step(4);
    EXPECT_EQ(guns.Rig().hits.size(), 3u) << "the last shot's hit is reported 0.05 s after it";

    ASSERT_TRUE(guns.StepUntil([&] { return gun.GetClip() > 1; }, 60));
    EXPECT_EQ(gun.GetClip(), 4);
    EXPECT_EQ(gun.AmmoReserve, 7) << "the refill keeps clip + reserve";

    // The trigger is still held: once the reload clip has returned to idle the gun fires again.
    ASSERT_TRUE(guns.StepUntil([&] { return guns.Rig().hits.size() == 4; }, 60));
    EXPECT_TRUE(guns.Parameter("Fire"));
    EXPECT_FALSE(guns.Parameter("EmptyReload"));
    for (const auto& hit : guns.Rig().hits) EXPECT_FLOAT_EQ(hit.damage, 10.0f);
}

TEST(Gun_ControllerTest, SingleFireShootsOncePerClipWhileHeldAndStopsOnRelease) {
    GunWorld guns(GunSetup()
                      .Controller(test::CycleGunController())
                      .Ammo(30, 0)
                      .Fields(R"("singleFireWeapon": true, "damage": 25)"));
    Gun_Controller& gun = guns.Gun();
    guns.Step(6);
    gun.SetShootingOn();
    // One second of held trigger: a clip of 12 frames and one frame of idle make 13 per shot, and
    // 60 / 13 is about 4.6, so a fifth shot may or may not fit.
    guns.Step(60);
    const std::size_t shots = guns.Rig().hits.size();
    // One 0.2 s clip per shot, and a frame to come back through idle.
    EXPECT_GE(shots, 4u);
    EXPECT_LE(shots, 5u);
    // The count of hits stands in for the count of shots, so this ties each recorded hit to one
    // spent bullet whichever of the two totals came out.
    EXPECT_EQ(gun.GetClip(), 30 - static_cast<int>(shots));
    EXPECT_FLOAT_EQ(guns.Rig().hits.front().damage, 25.0f);

    gun.SetShootingOff();
    guns.Step(60);
    EXPECT_LE(guns.Rig().hits.size(), shots + 1) << "at most the shot already under way";
    EXPECT_TRUE(guns.Parameter("Idle"));
    EXPECT_FALSE(guns.Parameter("AltFire"));
}

TEST(Gun_ControllerTest, ShotgunReloadsShellByShellUntilFullOrOutOfReserve) {
    struct Case {
        int reserve;
        int clipAfter;
        int reserveAfter;
    };
    // The trigger leaves 1 shell in the magazine. A reserve of 10 supplies the 3 missing shells
    // and keeps 7; a reserve of 2 runs out at 1 + 2 = 3 shells, which must also end the loop.
    for (const Case c : {Case{10, 4, 7}, Case{2, 3, 0}}) {
        SCOPED_TRACE(c.reserve);
        GunWorld guns(GunSetup()
                          .Controller(test::ShellGunController())
                          .Ammo(4, c.reserve)
                          .Fields(R"("singleFireWeapon": true)"));
        Gun_Controller& gun = guns.Gun();
        guns.Step(6);
        gun.SetShootingOn();
        ASSERT_TRUE(guns.StepUntil([&] { return guns.Parameter("EmptyReload"); }, 120));
        // The trigger has to be up before the reload ends, or the gun would fire again on its
        // return to idle and the recorded counts would fall.
        gun.SetShootingOff();

        std::vector<int> clips{gun.GetClip()};
        ASSERT_TRUE(guns.StepUntil(
            [&] {
                // Runs after each frame and stores only changes, before the idle check, so a shell
                // added on the last frame is kept too. Two shells in one frame would leave a gap
                // in the list and fail the comparison below.
                if (gun.GetClip() != clips.back()) clips.push_back(gun.GetClip());
                return guns.Parameter("Idle");
            },
            120));
        std::vector<int> oneByOne;
        for (int clip = 1; clip <= c.clipAfter; ++clip) oneByOne.push_back(clip);
        EXPECT_EQ(clips, oneByOne);
        EXPECT_EQ(gun.AmmoReserve, c.reserveAfter);
        EXPECT_FALSE(guns.Parameter("EndReload"));
        EXPECT_FALSE(guns.Parameter("ReloadLoop"));
    }
}

TEST(Gun_ControllerTest, ShotgunThatReloadsFromAnEmptiedMagazineFiresAgain) {
    // ForceReload empties the magazine, so the loop starts at 0 shells and the first shell still leaves
    // the magazine spent: the reload must not ask for itself again meanwhile.
    GunWorld guns(
        GunSetup().Controller(test::ShellGunController()).Ammo(4, 10).Fields(R"("singleFireWeapon": true)"));
    Gun_Controller& gun = guns.Gun();
    guns.Step(6);
    // Leaves 1 of 4 shells, below half, so ForceReload throws that shell away. Four new ones then
    // come from the reserve, 10 - 4 = 6, where a reload from 1 would have left 7.
    Spend(gun, 3);
    gun.SetShootingOff();
    gun.ForceReload();
    EXPECT_EQ(gun.GetClip(), 0);
    // Both conditions are needed: the magazine is full as soon as the last shell is in, but the
    // gun can take a new shot only once the loop has also ended.
    ASSERT_TRUE(guns.StepUntil([&] { return gun.GetClip() == 4 && guns.Parameter("Idle"); }, 180));
    EXPECT_EQ(gun.AmmoReserve, 6);

    // The rig has no hits yet, because Spend only runs the bullet counter and the trigger was
    // released before the next frame. The first hit therefore belongs to this press.
    gun.SetShootingOn();
    ASSERT_TRUE(guns.StepUntil([&] { return !guns.Rig().hits.empty(); }, 30));
}

TEST(Gun_ControllerTest, EveryShotOfATapSpendsItsBullet) {
    // The trigger is released before the fire clip's first events: the shot goes off all the same.
    for (const bool single : {false, true}) {
        SCOPED_TRACE(single ? "single fire" : "automatic");
        GunWorld guns(GunSetup()
                          .Controller(test::CycleGunController())
                          .Ammo(30, 0)
                          .Fields(single ? R"("singleFireWeapon": true)" : ""));
        Gun_Controller& gun = guns.Gun();
        guns.Step(6);
        for (int tap = 1; tap <= 3; ++tap) {
            gun.SetShootingOn();
            // A single frame carries the fire request to the animator; releasing with no frame in
            // between would test a press that the frame rules never saw.
            guns.Step();
            gun.SetShootingOff();
            // A third of a second lets the shot finish and its delayed hit arrive. Checking after
            // each tap also keeps a lost shot from being hidden by a doubled one later.
            guns.Step(20);
            EXPECT_EQ(guns.Rig().hits.size(), static_cast<std::size_t>(tap));
            EXPECT_EQ(gun.GetClip(), 30 - tap);
        }
    }
}

TEST(Gun_ControllerTest, EmptyGunStaysEmptyAndOnlyDryFires) {
    // Two shots take the magazine from 3 to 1, where it counts as spent, and the reserve has
    // nothing for a reload.
    GunWorld guns(GunSetup().Controller(test::CycleGunController()).Ammo(3, 0));
    Gun_Controller& gun = guns.Gun();
    guns.Step(6);
    gun.SetShootingOn();
    ASSERT_TRUE(guns.StepUntil([&] { return gun.GetClip() <= 1; }, 120));
    // Gives the frame rules time to react to the spent magazine and lets the last delayed hit
    // arrive before the shots are counted as the baseline.
    guns.Step(4);
    EXPECT_FALSE(guns.Parameter("Fire")) << "the empty rule cleared the fire request";
    EXPECT_TRUE(guns.Parameter("Idle"));
    const std::size_t shots = guns.Rig().hits.size();

    for (int press = 0; press < 2; ++press) {
        SCOPED_TRACE(press);
        // Dry fire is asked for by a new press, not by a held trigger, so each round starts with a
        // release.
        gun.SetShootingOff();
        guns.Step();
        gun.SetShootingOn();
        guns.Step();
        EXPECT_TRUE(guns.Parameter("DryFire"));
        EXPECT_EQ(guns.GunAnimator().GetCurrentStateName(0), "DryFire");
        ASSERT_TRUE(guns.StepUntil([&] { return guns.Parameter("Idle"); }, 30)) << "DryFireToIdle";
        // The trigger is still down after the dry-fire clip has returned to idle. Half a second
        // more shows that holding it does not start a shot.
        guns.Step(30);
        EXPECT_FALSE(guns.Parameter("Fire"));
    }
    EXPECT_EQ(guns.Rig().hits.size(), shots);
    // The last bullet stays in the magazine: the gun stops at 1, not at 0.
    EXPECT_EQ(gun.GetClip(), 1);
}

TEST(Gun_ControllerTest, EmptyGunPutAwayAndBackKeepsItsState) {
    GunWorld guns(GunSetup().Ammo(3, 0));
    Gun_Controller& gun = guns.Gun();
    guns.Step();
    // Brings the magazine to 1 with no reserve, so the next frame marks the gun as empty. That
    // state has to survive being put away.
    Spend(gun, 2);
    guns.Step();
    // Taken after the first frame, so it already includes the set-up turn. Running the set-up
    // twice would turn the gun again and break the exact comparison below.
    const glm::vec3 turned = guns.Part("").GetTransform().GetLocalEulerAngles();

    gun.Deactivation();
    EXPECT_FALSE(guns.Part("").IsActiveSelf());
    guns.Step(3);
    guns.Part("").SetActive(true);
    guns.Step();
    EXPECT_EQ(gun.GetClip(), 1) << "coming back does not refill";
    EXPECT_EQ(guns.Part("").GetTransform().GetLocalEulerAngles(), turned) << "nor run the set-up again";
    // The trigger is still held and the gun still empty: releasing and pressing again dry-fires.
    gun.SetShootingOff();
    // No frame separates the release from the press, so the calls themselves must register the
    // change of the trigger.
    gun.SetShootingOn();
    guns.Step();
    EXPECT_TRUE(guns.Parameter("DryFire"));
}

TEST(Gun_ControllerTest, DeactivationClearsRequestsAndPutsTheGunAway) {
    GunWorld guns{GunSetup()};
    Gun_Controller& gun = guns.Gun();
    guns.Step();
    // Puts the parts in the opposite state to the one expected later, so that the checks can pass
    // only if Deactivation changes them.
    for (const char* part : {"Icon2", "Collimator", "Crosshair", "Slot"}) guns.Part(part).SetActive(true);
    guns.Part("Icon1").SetActive(false);
    gun.SetShootingOn();
    guns.Step();
    ASSERT_TRUE(guns.Parameter("Fire"));

    gun.Deactivation();
    for (const char* hidden : {"Icon2", "Collimator", "Crosshair", "Slot"})
        EXPECT_FALSE(guns.Part(hidden).IsActiveSelf()) << hidden;
    EXPECT_TRUE(guns.Part("Icon1").IsActiveSelf());
    // Deactivation switched the gun's own object off, so it has to come back on before a step can
    // run its frame rules.
    guns.Part("").SetActive(true);
    gun.SetShootingOff();
    guns.Step();
    EXPECT_TRUE(guns.Parameter("Idle")) << "the trigger was still held, so releasing it asks for idle";
    EXPECT_FALSE(guns.Parameter("Fire"));
}

TEST(Gun_ControllerTest, TriggerCallsAreGuarded) {
    GunWorld guns(GunSetup().Ammo(3, 0));
    Gun_Controller& gun = guns.Gun();
    guns.Step();
    gun.SetShootingOff();
    guns.Step();
    EXPECT_FALSE(guns.Parameter("Idle")) << "a release without a press changes nothing";

    Spend(gun, 2);
    guns.Step();  // empty now
    gun.SetShootingOff();
    gun.SetShootingOn();
    // Takes back the dry-fire request made by the press just before. With no frame in between, the
    // parameter can become true only if the next press, made while the trigger is already held,
    // asks again.
    CallAnimationEvent(gun, "DryFireToIdle");
    gun.SetShootingOn();
    guns.Step();
    EXPECT_FALSE(guns.Parameter("DryFire")) << "a second press while held does not ask for dry fire again";
}

TEST(Gun_ControllerTest, EasesBackToItsRestPosition) {
    GunWorld guns(GunSetup().Fields(R"("aimSpeed": 6, "WeaponPosition": [0, 1, 0])"));
    guns.Step();
    // t = 6 x 1/60 = 0.1 of the way each frame.
    EXPECT_NEAR(guns.Part("").GetTransform().GetLocalPosition().y, 0.1f, 1e-5f);
    guns.Step();
    // Each frame covers a tenth of the distance still left, not of the whole: 0.1 + 0.1 x 0.9 =
    // 0.19. The steps shrink as the gun nears its rest position.
    EXPECT_NEAR(guns.Part("").GetTransform().GetLocalPosition().y, 0.19f, 1e-5f);
}

// ---- Bullet counting and refills ----------------------------------------------------------------------

TEST(Gun_ControllerTest, AutomaticCounterSpendsABulletOnTheFirstOfEveryTwoEvents) {
    GunWorld guns{GunSetup()};
    Gun_Controller& gun = guns.Gun();
    guns.Step();
    CallAnimationEvent(gun, "AutoFireAmmoCounter");
    EXPECT_EQ(gun.GetClip(), 29) << "also with the trigger released";
    CallAnimationEvent(gun, "AutoFireAmmoCounter");
    EXPECT_EQ(gun.GetClip(), 29);
    gun.SetShootingOn();
    // The first pair of events left 29. Of these four, the first and third spend a bullet, giving
    // 28 and 27, and the second and fourth do nothing.
    for (int i = 0; i < 4; ++i) CallAnimationEvent(gun, "AutoFireAmmoCounter");
    EXPECT_EQ(gun.GetClip(), 27) << "four events: two bullets";

    gun.SetShootingOff();
    // The single-fire counter has no such pairing: one event costs one bullet, with the trigger up
    // as well.
    CallAnimationEvent(gun, "SingleFireAmmoCounter");
    EXPECT_EQ(gun.GetClip(), 26);
    // Only 26 bullets are left for 40 events, so the last 14 find the magazine at 0. No frame
    // passes, so a reload cannot refill it meanwhile.
    Spend(gun, 40);
    EXPECT_EQ(gun.GetClip(), 0) << "never below 0";
}

TEST(Gun_ControllerTest, AddAmmoMovesBulletsFromTheReserve) {
    struct Case {
        int reserve;
        int clip;
        int reserveAfter;
    };
    // With 1 bullet left, 29 are missing. A reserve of 10 gives all it has, 1 + 10 = 11, while a
    // reserve of 100 fills the magazine and keeps 100 - 29 = 71.
    for (const Case c : {Case{10, 11, 0}, Case{100, 30, 71}}) {
        SCOPED_TRACE(c.reserve);
        GunWorld guns(GunSetup().Ammo(30, c.reserve));
        Gun_Controller& gun = guns.Gun();
        guns.Step();
        Spend(gun, 29);
        // Called before another frame runs, so the counts below come from this event alone and not
        // from a reload cycle.
        CallAnimationEvent(gun, "AddAmmo");
        EXPECT_EQ(gun.GetClip(), c.clip);
        EXPECT_EQ(gun.AmmoReserve, c.reserveAfter);
    }
}

TEST(Gun_ControllerTest, ShotgunShellFromAnEmptyReserveEndsTheLoop) {
    // A manual reload starts the loop whatever the reserve holds.
    GunWorld guns(GunSetup().Ammo(8, 0).Switches(true, false));
    Gun_Controller& gun = guns.Gun();
    guns.Step();
    Spend(gun, 5);
    CallAnimationEvent(gun, "PlayReloadLoop");
    // The magazine holds 8 - 5 = 3 shells and the reserve none, so this event moves nothing and
    // asks for the loop's end instead. Without that the loop would have no way out, since the
    // magazine cannot fill up.
    CallAnimationEvent(gun, "AddShotgunAmmo");
    EXPECT_EQ(gun.GetClip(), 3);
    EXPECT_EQ(gun.AmmoReserve, 0);
    guns.Step();
    EXPECT_TRUE(guns.Parameter("EndReload"));
    EXPECT_FALSE(guns.Parameter("ReloadLoop"));
}

TEST(Gun_ControllerTest, ReloadRequestWithAnEmptyReserveChangesNothing) {
    for (const bool manual : {false, true}) {
        SCOPED_TRACE(manual ? "manual reload" : "automatic reload");
        GunWorld guns(GunSetup().Controller(test::CycleGunController()).Ammo(30, 0).Switches(manual, false));
        Gun_Controller& gun = guns.Gun();
        int reloads = 0;
        gun.OnReload.AddListener([&] { ++reloads; });
        guns.Step(6);
        // Leaves 5 of 30, well below half. With bullets in reserve, a reload request in automatic
        // mode would empty this magazine, so the case shows that the empty reserve is what
        // protects it.
        Spend(gun, 25);
        gun.SetShootingOff();
        gun.ForceReload();
        // A full second, so that a reload that only starts some frames after the request would
        // still be noticed.
        guns.Step(60);
        EXPECT_EQ(gun.GetClip(), 5) << "the magazine is kept";
        EXPECT_EQ(reloads, 0);
        EXPECT_FALSE(guns.Parameter("EmptyReload"));

        gun.SetShootingOn();
        ASSERT_TRUE(guns.StepUntil([&] { return !guns.Rig().hits.empty(); }, 30)) << "the gun still fires";
    }
}

TEST(Gun_ControllerTest, ForceReloadEmptiesAMagazineBelowHalf) {
    struct Case {
        int capacity;
        int clip;
        bool emptied;
    };
    // Half is rounded down and the comparison is strict. For 30 the limit is 15: 14 is emptied and
    // 15 is kept. For 31 the limit is also 15, so 15 is kept although it is less than 15.5.
    for (const Case c : {Case{30, 14, true}, Case{30, 15, false}, Case{31, 15, false}, Case{31, 14, true}}) {
        SCOPED_TRACE(testing::Message() << c.capacity << " " << c.clip);
        GunWorld guns(GunSetup().Ammo(c.capacity, 50));
        Gun_Controller& gun = guns.Gun();
        guns.Step();
        Spend(gun, c.capacity - c.clip);
        gun.SetShootingOff();
        gun.ForceReload();
        // Read before the next step: ForceReload empties the magazine inside the call, and the
        // reload itself is asked for only in the following frame.
        EXPECT_EQ(gun.GetClip(), c.emptied ? 0 : c.clip);
        guns.Step();
        EXPECT_EQ(guns.Parameter("EmptyReload"), c.emptied) << "the reload rule follows";
    }
}

// ---- Testing switches ----------------------------------------------------------------------------------

TEST(GunSwitchTest, ManualReloadOnlyReloadsOnRequestAndRaisesOnReload) {
    // The first switch turns on manual reloading, the second the endless magazine.
    GunWorld guns(GunSetup().Controller(test::CycleGunController()).Ammo(4, 10).Switches(true, false));
    Gun_Controller& gun = guns.Gun();
    int reloads = 0;
    gun.OnReload.AddListener([&] { ++reloads; });
    guns.Step(6);
    gun.ForceReload();
    EXPECT_EQ(reloads, 0) << "a full magazine is not reloaded";

    gun.SetShootingOn();
    ASSERT_TRUE(guns.StepUntil([&] { return gun.GetClip() <= 1; }, 120));
    // These frames let the spent-magazine rule stop the gun and the last delayed hit arrive, so
    // the count taken next is final.
    guns.Step(4);
    const std::size_t shots = guns.Rig().hits.size();
    EXPECT_FALSE(guns.Parameter("EmptyReload")) << "no reload by itself";
    EXPECT_FALSE(guns.Parameter("Fire")) << "the spent magazine stops the held trigger";
    EXPECT_TRUE(guns.Parameter("Idle"));
    guns.Step(60);
    EXPECT_EQ(guns.Rig().hits.size(), shots) << "no shots from a spent magazine";
    gun.SetShootingOff();
    // Read from the gun because the wait above accepts 1 or less; the reserve check below depends
    // on the exact number.
    const int left = gun.GetClip();

    gun.ForceReload();
    guns.Step();
    // The first request has already started the reload when this one comes. The listener is told
    // again, but the reserve check below shows that the bullets are moved only once.
    gun.ForceReload();
    EXPECT_EQ(reloads, 2) << "once per call, also during the reload";
    EXPECT_TRUE(guns.Parameter("EmptyReload"));
    ASSERT_TRUE(guns.StepUntil([&] { return gun.GetClip() == 4; }, 60));
    // The bullets left in the magazine are kept: with 1 left, 3 move and the reserve ends at 7.
    // The automatic mode's ForceReload would have thrown that one away and ended at 6.
    EXPECT_EQ(gun.AmmoReserve, 10 - (4 - left));

    gun.SetShootingOn();
    ASSERT_TRUE(guns.StepUntil([&] { return guns.Rig().hits.size() > shots; }, 60))
        << "fires after the reload";
}

TEST(GunSwitchTest, ManualReloadRequestDuringTheShellLoopDoesNotStick) {
    GunWorld guns(GunSetup()
                      .Controller(test::ShellGunController())
                      .Ammo(4, 10)
                      .Fields(R"("singleFireWeapon": true)")
                      .Switches(true, false));
    Gun_Controller& gun = guns.Gun();
    guns.Step(6);
    // Leaves 1 of 4 shells, so three have to go in one at a time and the loop lasts long enough
    // for the extra presses.
    Spend(gun, 3);
    gun.SetShootingOff();
    gun.ForceReload();
    ASSERT_TRUE(guns.StepUntil([&] { return guns.Parameter("ReloadLoop"); }, 60));
    // Pressed twice while the shells go in.
    for (int press = 0; press < 2; ++press) {
        gun.ForceReload();
        guns.Step(3);
    }
    ASSERT_TRUE(guns.StepUntil([&] { return gun.GetClip() == 4 && guns.Parameter("Idle"); }, 180));

    // A reload request left over from the presses during the loop would show here, as the gun
    // would go back to reloading instead of firing.
    gun.SetShootingOn();
    ASSERT_TRUE(guns.StepUntil([&] { return !guns.Rig().hits.empty(); }, 30)) << "the gun fires again";
}

TEST(GunSwitchTest, EndlessMagazineSetsTheClipToTheReserveWhileFiring) {
    GunWorld guns(GunSetup().Ammo(30, 50).Switches(false, true));
    Gun_Controller& gun = guns.Gun();
    guns.Step();
    EXPECT_EQ(gun.GetClip(), 30) << "not while the trigger is up";
    gun.SetShootingOn();
    // Each frame with the trigger held sets the magazine to 50 again and the event takes it to 49.
    // Getting 50 back every time also shows that the reserve itself is not used up.
    for (int frame = 0; frame < 3; ++frame) {
        guns.Step();
        EXPECT_EQ(gun.GetClip(), 50);
        CallAnimationEvent(gun, "SingleFireAmmoCounter");
        EXPECT_EQ(gun.GetClip(), 49);
    }
}

// ---- Animation events ----------------------------------------------------------------------------------

TEST(Gun_ControllerTest, IdleReturnsChooseZoomedIdleWhileTheSecondButtonIsHeld) {
    for (const bool held : {true, false}) {
        SCOPED_TRACE(held);
        GunWorld guns(GunSetup().Ammo(30, 10));
        auto script = std::make_unique<ScriptedInput>();
        // The last argument is the button: index 1, the second one, held from frame 1 on. Without
        // this call the script is empty and no button is down.
        if (held) script->Press(InputMoment::Frame(1), {500, 500}, 1);
        guns.GetWorld().GetSystem<Input>()->SetSource(std::move(script));
        Gun_Controller& gun = guns.Gun();
        guns.Step();
        Spend(gun, 29);
        gun.SetShootingOff();
        guns.Step();
        ASSERT_TRUE(guns.Parameter("EmptyReload"));

        // Must come before the return to idle. With the magazine still at 1 and bullets in
        // reserve, the reload rule would ask for EmptyReload again in the next frame and both
        // cases would look alike.
        CallAnimationEvent(gun, "AddAmmo");
        // With the button up this asks for plain idle, which sets Idle and clears EmptyReload.
        // With it held, the zoomed request is gone before it is written, so EmptyReload keeps its
        // value from the earlier frame.
        CallAnimationEvent(gun, "ReloadToIdle");
        guns.Step();
        // Zoomed idle is cleared before the pass, which then has nothing to write.
        EXPECT_EQ(guns.Parameter("EmptyReload"), held);
        EXPECT_EQ(guns.Parameter("Idle"), !held);
    }
}

TEST(Gun_ControllerTest, AlternateLayerWeightGoesOnAndOff) {
    GunWorld guns{GunSetup()};
    Gun_Controller& gun = guns.Gun();
    guns.Step();
    // The weight is set on the animator inside the event, so it can be read without a step. The
    // idle request that goes with it waits for the next frame.
    CallAnimationEvent(gun, "AltToChangeLayerWeight");
    EXPECT_FLOAT_EQ(guns.GunAnimator().GetLayerWeight(1), 1.0f);
    CallAnimationEvent(gun, "AltFromChangeLayerWeight");
    EXPECT_FLOAT_EQ(guns.GunAnimator().GetLayerWeight(1), 0.0f);
    guns.Step();
    EXPECT_TRUE(guns.Parameter("Idle")) << "both ask for idle";
}

TEST(Gun_ControllerTest, SightAndGrenadeEvents) {
    GunWorld guns{GunSetup()};
    Gun_Controller& gun = guns.Gun();
    guns.Step();
    CallAnimationEvent(gun, "ShowCollimator");
    EXPECT_TRUE(guns.Part("Collimator").IsActiveSelf());
    CallAnimationEvent(gun, "HideCollimator");
    EXPECT_FALSE(guns.Part("Collimator").IsActiveSelf());

    CallAnimationEvent(gun, "ThrowGrenade");
    EXPECT_TRUE(guns.Part("Grenade").IsActiveSelf());
    EXPECT_EQ(guns.Part("Slot").GetComponent<GrenadeSlot>()->grenadeQuantity, 2);
    guns.Step();
    EXPECT_FALSE(guns.Part("Grenade").IsActiveSelf()) << "in the hand for one frame";

    CallAnimationEvent(gun, "AddProjectile");
    EXPECT_TRUE(guns.Part("Launcher").IsActiveSelf());
    // One frame is about 0.017 s, longer than the 0.01 s the part stays visible, so a single step
    // is enough to hide it.
    guns.Step();
    EXPECT_FALSE(guns.Part("Launcher").IsActiveSelf()) << "0.01 s";
}

TEST(Gun_ControllerTest, SilentEventsChangeNothing) {
    const char* silent[] = {"HitATarget",
                            "DeadCode",
                            "PlayFootsteps",
                            "PlayJumpSound",
                            "PlayCrouchSound",
                            "PlayFireSound",
                            "PlayReloadPart1Sound",
                            "PlayReloadPart2Sound",
                            "PlayReloadPart3Sound",
                            "PlayReloadPart4Sound",
                            "PlayReloadPart5Sound",
                            "PlayReloadPart6Sound",
                            "PlayReloadPart7Sound",
                            "PlayReloadPart8Sound",
                            "PlayCockSound",
                            "PlayMeleeSound",
                            "PlayPutawaySound",
                            "PlayRetrieveSound",
                            "PlaySwitchSound",
                            "PlayBoltPart1Sound",
                            "PlayBoltPart2Sound",
                            "PlayFlapPart1Sound",
                            "PlayFlapPart2Sound",
                            "PlaySlideSound",
                            "PlayRemovingSafetyPin",
                            "PlayThrow"};
    GunWorld guns{GunSetup()};
    Gun_Controller& gun = guns.Gun();
    guns.Step();
    for (const char* event : silent) {
        CallAnimationEvent(gun, event);
        // The second call catches an event that acts on only one of two calls, as the automatic
        // bullet counter does.
        CallAnimationEvent(gun, event);
    }
    // Ten frames outlast the 0.05 s delay of a hit, so a shot started by one of the events would
    // have been recorded by now.
    guns.Step(10);
    EXPECT_TRUE(guns.Rig().hits.empty());
    EXPECT_EQ(gun.GetClip(), 30);
    EXPECT_FALSE(guns.Parameter("Idle"));
}

// ---- Level data ----------------------------------------------------------------------------------------

TEST(Gun_ControllerTest, GunDataThatCannotWorkIsALoadError) {
    const std::string boolJump = R"({"name": "Jump", "type": "bool"})";
    std::string triggerJump = test::BareGunController();
    // The text searched for must match the fixture's JSON character by character. If it does not,
    // find returns npos and replace throws std::out_of_range, so the case cannot go on with an
    // unchanged controller.
    triggerJump.replace(triggerJump.find(boolJump), boolJump.size(),
                        R"({"name": "Jump", "type": "trigger"})");
    struct Case {
        GunSetup setup;
        const char* field;
        const char* says;
    };
    // A capacity of 1 is refused because a magazine counts as spent at one bullet, so such a gun
    // could not fire. The last case keeps the name Jump and changes only its type, which shows
    // that the type is checked too.
    const Case cases[] = {
        {GunSetup().Ammo(1, 10), "AmmoQuantity", "at least 2"},
        {GunSetup().Ammo(30, -1), "AmmoReserve", "-1"},
        {GunSetup().Controller(triggerJump), "animator", "no bool parameter \"Jump\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        try {
            // The level is loaded inside this constructor, so the error has to come from here. An
            // exception of another type is not caught below and fails the test.
            GunWorld guns(c.setup);
            ADD_FAILURE() << "loaded";
        } catch (const LoadError& error) {
            EXPECT_EQ(error.File(), "scenes/main.json");
            // The place has to name the field and the message has to give the reason, so that
            // whoever edits the level data can find the entry.
            EXPECT_NE(error.Place().find(c.field), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace holdout
