/*
 * Tests the small effects around a gun, each alone in a tiny scene built from JSON text: the
 * flickering light, the two muzzle flashes, the ejected shells and the sway. The tests step the
 * world frame by frame and compare what they see with values worked out from a frame time of 1/60
 * s. Where an effect is random, the scene either pins the range to one value or the check accepts
 * the whole range. Shells and sway also need a scripted pointer, installed after Start and before
 * the frames it speaks of.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Light.h"
#include "platform/render/Renderer.h"
#include "platform/scene/LoadError.h"
#include "tests/support/Probe.h"
#include "tests/support/TestWorld.h"

namespace holdout {
namespace {

using test::TestWorld;

// Each shown frame starts its own timer, and each timer toggles the light once. With a wait of
// 0.02 s, the timer of frame 1 turns the light off in frame 3 and the timer of frame 2 turns it on
// again in frame 4. A wait of 0.05 s is three whole frames, so its first toggle could come in
// frame 4 at the earliest.
TEST(GunEffectsTest, LightFlickersWithOneTimerPerShownFrameAndStopsWhenHidden) {
    struct Case {
        const char* name;
        float wait;
        int framesShown;
        // The light's enabled state after each shown frame.
        std::vector<bool> enabled;
    };
    const Case cases[] = {
        // Started in the first shown frame, the first timer toggles two frames (0.033 s) later.
        {"ShortWait", 0.02f, 3, {true, true, false}},
        {"EachShownFrameAddsATimer", 0.02f, 4, {true, true, false, true}},
        // A shot shows the light for three frames: a longer first wait never toggles it.
        {"WaitLongerThanAShot", 0.05f, 3, {true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same number fills both the minimum and the maximum wait, which takes the chance out
        // of it. Doubled braces are how fmt writes a single one.
        TestWorld world(
            {{"scenes/main.json", fmt::format(R"({{"objects": [{{"name": "MuzzleLight", "active": false,
            "components": [{{"class": "Light"}}, {{"class": "LightFlickering", "minWaitTime": {0}, "maxWaitTime": {0}}}]}}]}})",
                                              c.wait)}});
        world.Start();
        SceneObject& object = test::ObjectAt(world.GetWorld(), "MuzzleLight");
        Light& light = *object.GetComponent<Light>();
        // The object is still hidden in these frames, so they must not add timers to the count.
        world.Step(5);
        object.SetActive(true);
        std::vector<bool> seen;
        for (int frame = 0; frame < c.framesShown; ++frame) {
            world.Step();
            seen.push_back(light.IsEnabled());
        }
        EXPECT_EQ(seen, c.enabled);
        object.SetActive(false);
        // Half a second is far longer than either wait, so a timer that survived the hiding would
        // have toggled the light by now.
        world.Step(30);
        EXPECT_EQ(light.IsEnabled(), c.enabled.back());
        // Shown again, it starts over with a wait: no timer outlived the frames it was shown before.
        object.SetActive(true);
        world.Step();
        EXPECT_EQ(light.IsEnabled(), c.enabled.back());
    }
}

TEST(GunEffectsTest, MuzzleFlashesHideThemselvesAndTurnToRandomAnglesWhenShown) {
    struct Case {
        const char* component;
        int lowest;
        int highest;
    };
    // The two classes draw from ranges that are one degree apart, so each has its own bounds.
    for (const Case c : {Case{"MuzzzleFlash1", 0, 358}, Case{"MuzzzleFlash2", 1, 359}}) {
        SCOPED_TRACE(c.component);
        // A wait of 10 is far more than the 200 frames below last (3.3 s), so it does not run out
        // while the angles are sampled.
        TestWorld world({{"scenes/main.json", fmt::format(R"({{"objects": [{{"name": "Flash",
            "components": [{{"class": "Renderer"}}, {{"class": "{}", "minWaitTime": 10, "maxWaitTime": 10}}]}}]}})",
                                                          c.component)}});
        world.Start();
        SceneObject& flash = test::ObjectAt(world.GetWorld(), "Flash");
        Renderer& renderer = *flash.GetComponent<Renderer>();
        world.Step();
        EXPECT_FALSE(flash.IsActiveSelf()) << "hidden on its first frame";

        flash.SetActive(true);
        for (int frame = 0; frame < 200; ++frame) {
            // Rotation and renderer are reset before each frame, so what is read afterwards was
            // set in that frame and does not add up from earlier turns.
            flash.GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            renderer.SetEnabled(false);
            world.Step();
            ASSERT_TRUE(renderer.IsEnabled());
            // The turn is read from where the forward axis ends up. A forward of (-1, 0, 0) gives
            // -90, which becomes 270.
            const glm::vec3 forward = flash.GetTransform().GetLocalRotation() * glm::vec3(0, 0, 1);
            int angle = static_cast<int>(std::lround(glm::degrees(std::atan2(forward.x, forward.z))));
            if (angle < 0) angle += 360;
            ASSERT_GE(angle, c.lowest);
            ASSERT_LE(angle, c.highest);
        }
    }
}

// The ejector is turned so that its own axes differ from the world's, and a shell thrown along
// world axes would fail the velocity checks.
constexpr const char* ShellScene = R"({"objects": [
    {"name": "Ejector", "rotation": [0, 90, 0], "components": [{"class": "ShellEject", "bulletCasing": "Shell", "fireRate": 0.1}]}]})";
// Without gravity a shell keeps its upward speed, so the velocity can still be checked long after
// it was thrown.
constexpr const char* ShellTemplate = R"({"root": {"name": "Shell", "components": [
    {"class": "RigidBody", "UseGravity": false}, {"class": "BoxCollider", "Size": [0.01, 0.01, 0.03]}]}})";

TEST(GunEffectsTest, ShellsComeAtMostOncePerFireRateWhileTheButtonIsHeld) {
    TestWorld world({{"scenes/main.json", ShellScene}, {"templates/Shell.json", ShellTemplate}});
    world.Start();
    auto script = std::make_unique<ScriptedInput>();
    // The button is down from frame 11 through frame 70.
    script->Press(InputMoment::Frame(11), {500, 500}).Release(InputMoment::Frame(71), {500, 500});
    world->GetSystem<Input>()->SetSource(std::move(script));

    std::vector<RigidBody*> shells;
    std::vector<double> times;
    for (int frame = 1; frame <= 100; ++frame) {
        world.Step();
        // A new shell shows as a count one higher than in the frame before. The list is rebuilt
        // each frame and at the end holds the shells of the last one.
        const std::size_t before = shells.size();
        shells.clear();
        world->FindComponents(shells);
        ASSERT_LE(shells.size(), before + 1) << "at most one shell a frame";
        if (shells.size() > before) times.push_back(world->GetTime().time);
        if (frame <= 10 || frame > 70) {
            EXPECT_EQ(shells.size(), before) << "button up at frame " << frame;
        }
    }
    // Held for 60 frames: a shell every 7 frames, since 6 frames are exactly 0.1 s and the next shell
    // needs more than that.
    ASSERT_EQ(times.size(), 9u);
    // Shells 7 frames apart fall on frames 0, 7 and so on up to 56 of the hold, which makes the
    // nine counted above.
    for (std::size_t i = 1; i < times.size(); ++i) EXPECT_GE(times[i] - times[i - 1], 0.1);

    for (RigidBody* shell : shells) {
        // Turned a quarter about y, the ejector's local (-3, up, side) is (side, up, 3) in the world.
        const glm::vec3 velocity = shell->GetVelocity();
        EXPECT_NEAR(velocity.z, 3.0f, 1e-4f);
        // The upward speed is either 4 or 5 and the sideways speed either 0 or -1, with nothing in
        // between.
        EXPECT_TRUE(std::abs(velocity.y - 4.0f) < 1e-4f || std::abs(velocity.y - 5.0f) < 1e-4f) << velocity.y;
        EXPECT_TRUE(std::abs(velocity.x) < 1e-4f || std::abs(velocity.x + 1.0f) < 1e-4f) << velocity.x;
    }
}

TEST(GunEffectsTest, SwayLagsAgainstThePointerWithinItsBoundsAndSettles) {
    TestWorld world({{"scenes/main.json", R"({"objects": [
        {"name": "Weapon", "position": [0.1, 0.2, 0.3], "components": [{"class": "WeaponSway"}]}]})"}});
    world.Start();
    auto script = std::make_unique<ScriptedInput>();
    // 100 and 20 pixels of motion in frame 3: 10 and 2 axis units, far past the 0.03 bound.
    script->Press(InputMoment::Frame(2), {500, 500}).Move(InputMoment::Frame(3), {600, 520});
    world->GetSystem<Input>()->SetSource(std::move(script));
    Transform& weapon = test::ObjectAt(world.GetWorld(), "Weapon").GetTransform();
    world.Step(3);

    // One frame of easing at 3 per second: 1/20 of the way to the bound.
    EXPECT_NEAR(weapon.GetLocalPosition().x, 0.1f - 0.03f / 20.0f, 1e-6f);
    EXPECT_NEAR(weapon.GetLocalPosition().y, 0.2f - 0.03f / 20.0f, 1e-6f);
    EXPECT_FLOAT_EQ(weapon.GetLocalPosition().z, 0.3f);
    // The tilt is two degrees per axis unit: the 10 units across roll the weapon by 20 about z,
    // and the 2 units up pitch it by 4 about x.
    const glm::quat target = Transform::QuatFromEuler(glm::vec3(4.0f, 0.0f, 20.0f));
    // The rotation eases at 2 per second, so one frame covers 1/30 of the way from upright.
    const glm::quat expected = glm::slerp(glm::quat(1.0f, 0.0f, 0.0f, 0.0f), target, 2.0f / 60.0f);
    EXPECT_NEAR(glm::dot(weapon.GetLocalRotation(), expected), 1.0f, 1e-6f) << "tilts with the motion";

    // The pointer rests for 5 s, so the target is the starting pose again and the offset dies
    // away.
    world.Step(300);
    EXPECT_NEAR(weapon.GetLocalPosition().x, 0.1f, 1e-5f);
    EXPECT_NEAR(weapon.GetLocalPosition().y, 0.2f, 1e-5f);
    // A quaternion and its negative are the same rotation, so w may be 1 or -1.
    EXPECT_NEAR(std::abs(weapon.GetLocalRotation().w), 1.0f, 1e-5f) << "settles back upright";
}

TEST(GunEffectsTest, SwayBoundBelowZeroIsALoadError) {
    try {
        TestWorld world({{"scenes/main.json", R"({"objects": [
            {"name": "Weapon", "components": [{"class": "WeaponSway", "maxAmount": -0.01}]}]})"}});
        // Construction and start are both inside the try, so the error may come from either;
        // getting past them fails the test.
        world.Start();
        ADD_FAILURE() << "loaded";
    } catch (const LoadError& error) {
        EXPECT_EQ(error.File(), "scenes/main.json");
        EXPECT_NE(error.Place().find("maxAmount"), std::string::npos) << error.what();
        // The message has to quote the rejected value as well as the place.
        EXPECT_NE(std::string(error.what()).find("-0.01"), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace holdout
