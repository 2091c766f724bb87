/*
 * Follows a shot from its animation event to the hit reported 0.05 s later. The events are called
 * directly, so no clip is needed, and the fixture's rig records each hit with its frame, time and
 * damage. An ordinary shot also shows the muzzle effects and ends with a smoke puff, while a
 * zoomed one just reports.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "game/weapon/Gun_Controller.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/ParticleSystem.h"
#include "tests/support/WeaponFixture.h"

namespace holdout {
namespace {

using test::CallAnimationEvent;
using test::GunSetup;
using test::GunWorld;

constexpr const char* MuzzleEffects[] = {"Flash1", "Flash2", "Heat", "Light"};

// Folds the four parts into one answer and fails the running test if some are shown and others
// hidden, so callers need to check just one bool.
bool EffectsShown(GunWorld& guns) {
    bool all = true;
    bool any = false;
    for (const char* part : MuzzleEffects) {
        all = all && guns.Part(part).IsActiveSelf();
        any = any || guns.Part(part).IsActiveSelf();
    }
    EXPECT_EQ(all, any) << "the muzzle effects are shown and hidden together";
    return all;
}

int SmokePuffs(GunWorld& guns) {
    return guns.Part("Smoke").GetComponent<ParticleSystem>()->EmittedCount();
}

TEST(GunShotTest, ShotShowsItsEffectsAndReportsItsHitFiftyMillisecondsLater) {
    // The event alone makes the shot, so the result must be the same whether or not the trigger is
    // held.
    for (const bool held : {true, false}) {
        SCOPED_TRACE(held);
        GunWorld guns{GunSetup()};
        // Steps of 0.01 s put the 0.05 s delay exactly on the fifth frame.
        guns.GetWorld().SetFixedStep(0.01);
        Gun_Controller& gun = guns.Gun();
        guns.Step();
        if (held) gun.SetShootingOn();
        const double fired = guns.GetWorld().GetTime().time;
        const std::uint64_t firedFrame = guns.GetWorld().GetTime().frameCount;
        CallAnimationEvent(gun, "AddSingleFireEffects");
        gun.damage = 40.0f;  // the hit carries the damage of the moment it lands

        for (int frame = 0; frame < 4; ++frame) {
            EXPECT_TRUE(EffectsShown(guns)) << frame;
            guns.Step();
        }
        // Four frames, 0.04 s, have passed here: effects are still on, with no hit and no smoke
        // yet.
        EXPECT_TRUE(EffectsShown(guns));
        EXPECT_TRUE(guns.Rig().hits.empty());
        EXPECT_EQ(SmokePuffs(guns), 0);

        guns.Step();
        EXPECT_FALSE(EffectsShown(guns));
        EXPECT_EQ(SmokePuffs(guns), 1);
        ASSERT_EQ(guns.Rig().hits.size(), 1u);
        EXPECT_EQ(guns.Rig().hits[0].frame, firedFrame + 5);
        EXPECT_NEAR(guns.Rig().hits[0].time - fired, 0.05, 1e-6);
        EXPECT_FLOAT_EQ(guns.Rig().hits[0].damage, 40.0f);
    }
}

TEST(GunShotTest, OverlappingShotsEachReportAndTheFirstHidesTheEffects) {
    GunWorld guns{GunSetup()};
    guns.GetWorld().SetFixedStep(0.01);
    Gun_Controller& gun = guns.Gun();
    guns.Step();
    CallAnimationEvent(gun, "AddSingleFireEffects");
    guns.Step(2);
    // Fired at 0.02 s, so its hit is due at 0.07 s. The first shot's end at 0.05 s hides the
    // effects for both.
    CallAnimationEvent(gun, "AddSingleFireEffects");
    guns.Step(3);  // 0.05 s after the first shot
    EXPECT_FALSE(EffectsShown(guns)) << "hidden although the second shot started later";
    EXPECT_EQ(guns.Rig().hits.size(), 1u);
    guns.Step(2);
    EXPECT_EQ(guns.Rig().hits.size(), 2u);
    EXPECT_EQ(SmokePuffs(guns), 2);
}

TEST(GunShotTest, ZoomedShotReportsItsHitWithoutEffects) {
    GunWorld guns(GunSetup().Fields(R"("damage": 12)"));
    Gun_Controller& gun = guns.Gun();
    guns.Step();
    CallAnimationEvent(gun, "AddSingleFireEffects");
    // Lets the ordinary shot finish first. Three default frames make 0.05 s, so its hit is already
    // counted and its effects are gone.
    guns.Step(3);
    ASSERT_FALSE(EffectsShown(guns));
    CallAnimationEvent(gun, "HitTargetWhenZoomed");
    // At 0.033 s the zoomed hit is still pending, so the count stays at the one from before.
    guns.Step(2);
    EXPECT_EQ(guns.Rig().hits.size(), 1u);
    guns.Step();
    ASSERT_EQ(guns.Rig().hits.size(), 2u);
    EXPECT_FLOAT_EQ(guns.Rig().hits[1].damage, 12.0f);
    EXPECT_FALSE(EffectsShown(guns));
}

}  // namespace
}  // namespace holdout
