/*
 * Drives the camera controller through a small scripted scene and checks mouse look, cursor
 * locking and camera shake. The tests build the scene from JSON, feed pointer moves or set the
 * shake flag, step the world frame by frame and read the result from the transforms. The shake
 * tests share a helper that counts frames until the flag drops. The last test adds a gun to the
 * same scene and checks that its zoomed hit starts and ends the shake itself.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>

#include "game/desktop/CameraController.h"
#include "game/weapon/Gun_Controller.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "tests/game/desktop/DesktopFixture.h"
#include "tests/support/WeaponFixture.h"

namespace holdout {
namespace {

// The body with the camera's pivot (sensitivity 1, shake 0.5 s at a slowdown of 1, radius 0.1) and the
// main camera under it at local (0, 0, 0.5); an "Explosion" object, inactive, `blastDistance` away.
test::TestWorld::Files Rig(float blastDistance = 100.0f, const std::string& slowdown = "1") {
    // The blast stands at the pivot's own height, so `blastDistance` is the whole distance between
    // them, along x. `slowdown` is pasted in as bare JSON text and has to be a valid number.
    return {{"scenes/main.json", R"({"objects": [
        {"name": "Body", "children": [
            {"name": "Pivot", "position": [0, 1.5, 0], "components": [
                {"class": "CameraController", "playerBody": "Body", "mouseSensitivity": 1,
                 "activeObject": "Shown", "shakePower": 0.1, "shakeDuration": 0.5,
                 "slowdownAmount": )" +
                                     slowdown + R"(}],
             "children": [{"name": "Camera", "tag": "MainCamera", "position": [0, 0, 0.5],
                           "components": [{"class": "Camera"}]}]}]},
        {"name": "Shown", "active": false},
        {"name": "Blast", "tag": "Explosion", "active": false, "position": [)" +
                                     std::to_string(blastDistance) + R"(, 1.5, 0]}]})"}};
}

class Look {
public:
    // One step runs before a test touches anything, so each test starts from a controller already
    // at work.
    explicit Look(test::TestWorld::Files files = Rig()) : world(std::move(files)) { world.Step(); }
    CameraController& Controller() { return world.At<CameraController>("Body/Pivot"); }
    glm::vec3 CameraOffset() {
        // Measured from the authored rest position, so a camera that is back in place gives
        // exactly zero.
        return world.Object("Body/Pivot/Camera").GetTransform().GetLocalPosition() - glm::vec3(0, 0, 0.5f);
    }
    // Euler angles read from 0 to 360 here: looking up 10 degrees is 350, not -10.
    float Tilt() { return world.Object("Body/Pivot").GetTransform().GetEulerAngles().x; }
    // Frames until the shake has run out and the camera is back, at most `limit`.
    int FramesUntilStill(int limit) {
        for (int frame = 1; frame <= limit; ++frame) {
            // The step comes before the check, so the count includes the frame that clears the
            // flag.
            world.Step();
            if (!Controller().canShake) return frame;
        }
        return -1;
    }

    test::DesktopWorld world;
};

TEST(CameraControllerTest, CreationShowsItsObjectAndLocksTheCursor) {
    Look look;
    EXPECT_TRUE(look.world.Object("Shown").IsActiveSelf());
    EXPECT_TRUE(look.world->GetSystem<Input>()->IsCursorLocked());
}

TEST(CameraControllerTest, MouseTurnsTheBodyAndTiltsThePivotWithinStraightUpAndDown) {
    Look look;
    // Pointer moves in pixels (0.1 axis units each, sensitivity 1) and the pivot's tilt after each.
    struct Move {
        glm::vec2 pixels;
        float tilt;
    };
    // The moves build on one another, so their order matters. The limit applies to the stored
    // tilt: 900 pixels would reach 100 degrees up but stop at 90 (270), and 100 pixels back then
    // give 280. Were the excess kept, the view would stick at the limit.
    const Move moves[] = {
        {{0, 100}, 350},   // up 10 degrees
        {{0, 900}, 270},   // past straight up: held there
        {{0, 500}, 270},   // further up changes nothing
        {{0, -100}, 280},  // back down: tilts again at once
        {{0, -2000}, 90},  // past straight down
        {{0, -50}, 90},   {{0, 50}, 85},
    };
    for (const Move& move : moves) {
        look.world.MoveBy(move.pixels);
        look.world.Step();
        EXPECT_NEAR(look.Tilt(), move.tilt, 1e-3f) << move.pixels.y;
    }
    // 250 pixels are 25 degrees, and sideways motion turns the body, not the pivot. The moves
    // above had no x part, so the body still faces 0.
    look.world.MoveBy({250, 0});
    look.world.Step();
    EXPECT_NEAR(look.world.Object("Body").GetTransform().GetEulerAngles().y, 25.0f, 1e-3f);
}

TEST(CameraControllerTest, AnExplosionCloserThanTwentyFiveUnitsShakesTheCamera) {
    // The limit itself is outside: 25.0 must not shake.
    for (const float distance : {24.9f, 25.0f}) {
        SCOPED_TRACE(distance);
        Look look(Rig(distance));
        look.world.Object("Blast").SetActive(true);
        look.world.Step();
        EXPECT_EQ(look.Controller().canShake, distance < 25.0f);
        EXPECT_EQ(glm::length(look.CameraOffset()) > 0.0f, distance < 25.0f);
        EXPECT_LE(glm::length(look.CameraOffset()), 0.1f + 1e-6f);
    }
}

TEST(CameraControllerTest, AShakeLastsItsTimeAndEndsWithTheCameraExactlyAtItsStart) {
    Look look;
    look.Controller().canShake = true;
    // 0.5 s is 30 frames of 1/60 s, plus the ending one; the tolerance of 1 absorbs rounding in
    // the summed time.
    EXPECT_NEAR(look.FramesUntilStill(60), 31, 1) << "0.5 s at a slowdown of 1, and the frame that ends it";
    EXPECT_EQ(look.CameraOffset(), glm::vec3(0.0f));
    // The time was refilled: the next shake is as long.
    look.Controller().canShake = true;
    EXPECT_NEAR(look.FramesUntilStill(60), 31, 1);
}

TEST(CameraControllerTest, ClearingTheFlagStopsTheShakeWhereItIsAndKeepsTheTimeLeft) {
    Look look;
    look.Controller().canShake = true;
    look.world.Step(10);
    look.Controller().canShake = false;
    const glm::vec3 stopped = look.CameraOffset();
    look.world.Step(5);
    EXPECT_EQ(look.CameraOffset(), stopped);
    // Without this, a shake that never moved the camera would pass the check above.
    EXPECT_NE(stopped, glm::vec3(0.0f));
    look.Controller().canShake = true;
    EXPECT_NEAR(look.FramesUntilStill(60), 21, 1) << "the 20 frames left, and the one that ends it";
}

TEST(CameraControllerTest, WithoutSlowdownAShakeRunsUntilSomethingClearsTheFlag) {
    // At a slowdown of 0 the time left never shrinks; 300 frames are ten times the normal length.
    Look look(Rig(100.0f, "0"));
    look.Controller().canShake = true;
    EXPECT_EQ(look.FramesUntilStill(300), -1);
}

// The zoomed shot: a gun under a recording rig whose desktop camera is the pivot.
TEST(CameraControllerTest, TheZoomedShotShakesTheCameraForFiftyMillisecondsAndReportsOneHit) {
    test::RegisterWeaponFixture();
    test::TestWorld::Files files = Rig();
    files["animation/Gun.json"] = "{\"parameters\": [" + test::GunParametersJson() + "]}";
    // The last `]` closes the objects array, so the rig goes in as one more object, after a
    // leading comma.
    files["scenes/main.json"].insert(files["scenes/main.json"].rfind(']'), R"(,
        {"name": "Rig", "components": [{"class": "RecordingRig"}], "children": [
            {"name": "Gun", "components": [{"class": "Animator", "Controller": "Gun"},
                {"class": "Gun_Controller", "animator": "Rig/Gun", "damage": 25, "AmmoQuantity": 10,
                 "mainCamera": "Body/Pivot"}]}]})");
    Look look(std::move(files));
    // At 0.01 s a step, 50 ms are five frames: four still shaking, the fifth ending it. The
    // controller's own 0.5 s would last about 50, so it is the gun's timing that is seen here.
    look.world->SetFixedStep(0.01);
    test::CallAnimationEvent(look.world.At<Gun_Controller>("Rig/Gun"), "HitTargetWhenZoomed");
    EXPECT_TRUE(look.Controller().canShake);
    auto& rig = look.world.At<test::RecordingRig>("Rig");
    for (int frame = 1; frame < 5; ++frame) {
        look.world.Step();
        EXPECT_TRUE(look.Controller().canShake) << frame;
        EXPECT_TRUE(rig.hits.empty());
    }
    look.world.Step();
    EXPECT_FALSE(look.Controller().canShake);
    ASSERT_EQ(rig.hits.size(), 1u);
    EXPECT_FLOAT_EQ(rig.hits[0].damage, 25.0f);
    look.world.Step(10);
    EXPECT_EQ(rig.hits.size(), 1u);
}

}  // namespace
}  // namespace holdout
