/*
 * Follows one CameraShaker frame by frame through a full shake, an ignored request, a shake of
 * zero length and a second full shake. Positions are read between frames and held against a limit
 * that shrinks with the time left, as the offsets themselves are not known beforehand.
 */
#include <gtest/gtest.h>

#include <glm/vec3.hpp>

#include "game/player/CameraShaker.h"
#include "platform/core/SceneObject.h"
#include "tests/support/TestWorld.h"

namespace holdout {
namespace {

constexpr const char* Scene = R"({"objects": [
    {"name": "Cam", "position": [0, 0, 5], "components": [{"class": "CameraShaker"}]}
]})";

TEST(CameraShakerTest, AShakeJoltsTowardNegativeXAndYWithinAShrinkingReachAndPutsTheObjectBack) {
    test::RegisterAllClasses();
    test::TestWorld tw({{"scenes/main.json", Scene}});
    tw.Start();
    tw.Step();
    CameraShaker& shaker = *CameraShaker::Instance();
    const Transform& cam = tw->FindObject("Cam")->GetTransform();

    // 0.6 s is 36 frames at 60 a second, the length of the loop below.
    shaker.Shake(0.6f, 0.02f);
    bool moved = false;
    for (int frame = 0; frame < 36; ++frame) {
        const glm::vec3 at = cam.GetLocalPosition();
        // The limit is strength times time left: at frame 30 it is 0.02 * (0.6 - 0.5) = 0.002. The
        // small extra allows for float rounding.
        const float reach = 0.02f * (0.6f - static_cast<float>(frame) / 60.0f) + 1e-6f;
        EXPECT_LE(at.x, 0.0f) << "frame " << frame;
        EXPECT_LE(at.y, 0.0f) << "frame " << frame;
        EXPECT_GE(at.x, -reach) << "frame " << frame;
        EXPECT_GE(at.y, -reach) << "frame " << frame;
        EXPECT_EQ(at.z, 5.0f) << "frame " << frame;
        // An object that never moves would pass every limit above, so at least one offset is
        // required.
        moved = moved || at.x != 0.0f || at.y != 0.0f;
        // A request while the shake runs is dropped.
        if (frame == 10) shaker.Shake(5.0f, 1.0f);
        tw.Step();
    }
    EXPECT_TRUE(moved);
    tw.Step();
    // Compared exactly, so the start position must be stored and put back, not reached by undoing
    // offsets.
    EXPECT_EQ(cam.GetLocalPosition(), glm::vec3(0, 0, 5)) << "back exactly where it was";

    // A shake of no duration puts the object back at once, and the next one runs.
    tw->FindObject("Cam")->GetTransform().SetLocalPosition({0, 0, 2});
    shaker.Shake(0.0f, 0.02f);
    EXPECT_EQ(cam.GetLocalPosition(), glm::vec3(0, 0, 2));
    shaker.Shake(1.0f, 1.0f);
    // After 20 of 60 frames the reach is 2/3; 50 more go past the end, and the object returns to z
    // = 2, where this shake found it, not to 5.
    tw.Step(20);
    EXPECT_GE(cam.GetLocalPosition().x, -1.0f * (1.0f - 20.0f / 60.0f) - 1e-6f);
    tw.Step(50);
    EXPECT_EQ(cam.GetLocalPosition(), glm::vec3(0, 0, 2));
}

}  // namespace
}  // namespace holdout
