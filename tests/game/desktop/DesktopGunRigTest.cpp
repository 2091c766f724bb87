/*
 * Runs the gun rig in a scripted world and reads its effect from outside. Button events are queued
 * for the next frame, stepped, and then looked for as bools on the gun's animator. The damage test
 * skips input, calls the hit directly and compares the life left on two shootables that stand in
 * line. Both tests register the weapon fixture before they build the world.
 */
#include <gtest/gtest.h>

#include "game/desktop/DesktopGunRig.h"
#include "game/enemies/ShootableParent.h"
#include "platform/animation/Animator.h"
#include "tests/game/desktop/DesktopFixture.h"
#include "tests/support/WeaponFixture.h"

namespace holdout {
namespace {

// A camera looking along +z over the rig's one gun, whose controller has the bool "Zoomed"; a
// shootable on layer 0 in front of one on layer 6.
test::TestWorld::Files Holder() {
    return {
        {"animation/Gun.json",
         "{\"parameters\": [" + test::GunParametersJson() + ", {\"name\": \"Zoomed\", \"type\": \"bool\"}]}"},
        {"scenes/main.json", R"({"objects": [
            {"name": "Cam", "components": [{"class": "Camera"}]},
            {"name": "Holder", "components": [{"class": "DesktopGunRig", "ShooterCam": "Cam"}], "children": [
                {"name": "Gun", "components": [{"class": "Animator", "Controller": "Gun"},
                    {"class": "Gun_Controller", "animator": "Holder/Gun", "AmmoQuantity": 10}]}]},
            {"name": "Near", "position": [0, 0, 5], "components": [{"class": "BoxCollider"},
                {"class": "ShootableParent", "Lifespan": 100}]},
            {"name": "Far", "layer": 6, "position": [0, 0, 10], "components": [{"class": "BoxCollider"},
                {"class": "ShootableParent", "Lifespan": 100}]}]})"},
    };
}

TEST(DesktopGunRigTest, TheLeftButtonHoldsTheTriggerAndTheRightOneSetsZoomed) {
    test::RegisterWeaponFixture();
    test::DesktopWorld world(Holder());
    // One frame without input, so the presses below act on a rig that is already running.
    world.Step();
    Animator& animator = world.At<Animator>("Holder/Gun");
    world.Press(0);
    world.Step();
    EXPECT_TRUE(animator.GetBool("Fire"));
    EXPECT_FALSE(animator.GetBool("Zoomed"));
    // Button 0 is still held here; its release comes later, so the two buttons are shown to work
    // side by side.
    world.Press(1);
    world.Step();
    EXPECT_TRUE(animator.GetBool("Zoomed"));
    world.Release(0);
    world.Step();
    EXPECT_FALSE(animator.GetBool("Fire"));
    world.Release(1);
    world.Step();
    EXPECT_FALSE(animator.GetBool("Zoomed"));
}

TEST(DesktopGunRigTest, AHitDamagesTheShootableOnLayerSixUnderTheCentreOfTheView) {
    test::RegisterWeaponFixture();
    test::DesktopWorld world(Holder());
    world.Step();
    // The view ray along +z meets Near at z 5 before Far at z 10, yet the 15 points must pass it
    // by: Far keeps 85 of its 100, a ratio of 0.85.
    world.At<DesktopGunRig>("Holder").HitATarget(15.0f);
    EXPECT_FLOAT_EQ(world.At<ShootableParent>("Far").GetLifeRatio(), 0.85f);
    EXPECT_FLOAT_EQ(world.At<ShootableParent>("Near").GetLifeRatio(), 1.0f) << "not on the shootable layer";
}

}  // namespace
}  // namespace holdout
