// Transform curves: keyed local positions, rotations and scales of the animator's object and its
// descendants, blended by layer weights and transitions.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "tests/platform/animation/AnimationTestSupport.h"

namespace holdout::test {
namespace {

// Compares each axis on its own within 1e-4, because the values have passed through float
// interpolation and, for rotations, a conversion back to Euler angles. The checks do not abort, so
// one wrong axis still lets the others be reported.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// A curve of one property with a constant value.
std::string Constant(const char* property, const char* value) {
    // The value goes in as raw JSON, so a vector must bring its own brackets: "[2, 0, 0]" yields a
    // single key at time 0 with that array. With no second key to move towards, the curve holds
    // this value over the whole clip.
    return std::string(R"({"property": ")") + property + R"(", "keys": [{"time": 0, "value": )" + value +
           "}]}";
}

TEST_F(AnimationTest, CurvesMoveTheObjectAndItsDescendantsLinearlyBetweenKeys) {
    // A curve without a path drives the animator's own object. A path names a descendant from
    // there, one name per level joined by slashes, so the children text has to supply an Arm with
    // a Hand inside it.
    Start(Controller("[]", R"([{"name": "Clip", "length": 1, "curves": [
            {"property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [2, 0, 0]}]},
            {"path": "Arm/Hand", "property": "rotation",
             "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 90, 0]}]},
            {"path": "Arm", "property": "scale",
             "keys": [{"time": 0.5, "value": [1, 1, 1]}, {"time": 1, "value": [3, 3, 3]}]}]}])",
                     R"([{"name": "S", "clip": "Clip"}])"),
          "", R"({"name": "Arm", "children": [{"name": "Hand"}]})");
    const Transform& self = Object().GetTransform();
    const Transform& arm = Object().Find("Arm")->GetTransform();
    const Transform& hand = Object().Find("Arm/Hand")->GetTransform();
    struct Case {
        // Counted from the start of the clip and not from the previous case, so the cases must
        // stay in ascending order.
        int frames;  // of 1/8 s, from the start
        glm::vec3 position;
        float yaw;
        float scale;
    };
    // Worked for 2 frames, which is 0.25 s: position is halfway to its key at 0.5 s, so x is 1;
    // yaw is a quarter of 90, so 22.5; scale has not reached its first key at 0.5 s and holds that
    // key's value of 1. At 6 frames, 0.75 s, scale is halfway from 1 to 3, so 2.
    const Case cases[] = {
        {2, {1, 0, 0}, 22.5f, 1},
        {4, {2, 0, 0}, 45, 1},
        {6, {2, 0, 0}, 67.5f, 2},  // past the position's last key: held
        {10, {2, 0, 0}, 90, 3},    // past the clip's end: held
    };
    int stepped = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        // Steps only the difference to the last case, here 2, 2, 2 and 4 frames, because the same
        // world runs on through all of them.
        Step(c.frames - stepped);
        stepped = c.frames;
        ExpectNear(self.GetLocalPosition(), c.position);
        ExpectNear(hand.GetLocalEulerAngles(), {0, c.yaw, 0});
        ExpectNear(arm.GetLocalScale(), glm::vec3(c.scale));
    }
}

TEST_F(AnimationTest, ALoopingClipsCurvesStartOverOnEveryLoop) {
    Start(Controller("[]", R"([{"name": "Clip", "length": 0.5, "loop": true, "curves": [
            {"property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [1, 0, 0]}]}]}])",
                     R"([{"name": "S", "clip": "Clip"}])"));
    // Three frames are 0.375 s of a 0.5 s clip, three quarters of the way from 0 to 1.
    Step(3);
    ExpectNear(Object().GetTransform().GetLocalPosition(), {0.75f, 0, 0});
    // Five frames are 0.625 s, which is 0.125 s into the second loop and so a quarter of the way.
    // Without the wrap the last key would be held and x would be 1.
    Step(2);
    ExpectNear(Object().GetTransform().GetLocalPosition(), {0.25f, 0, 0});
}

TEST_F(AnimationTest, LayerWeightsAndTransitionsBlendThePose) {
    // Both clips hold a constant x, 2 for Low and 4 for High, so the x that comes out shows the
    // blend weight directly, whatever the clip time is.
    const std::string clips =
        std::string(R"([{"name": "Low", "length": 1, "curves": [)") + Constant("position", "[2, 0, 0]") +
        R"(]}, {"name": "High", "length": 1, "curves": [)" + Constant("position", "[4, 0, 0]") + "]}]";
    Start(R"({"parameters": [{"name": "Go", "type": "trigger"}], "clips": )" + clips + R"(,
              "layers": [
                {"name": "Base", "states": [{"name": "Low", "clip": "Low", "transitions": [
                    {"to": "High", "conditions": [{"parameter": "Go"}], "duration": 0.5}]},
                    {"name": "High", "clip": "High"}]},
                {"name": "Upper", "weight": 0.5, "states": [{"name": "High", "clip": "High"}]}]})");
    const Transform& transform = Object().GetTransform();
    // Base gives 2 and Upper pulls it towards 4 with weight 0.5: 2 + (4 - 2) * 0.5 = 3.
    Step();
    ExpectNear(transform.GetLocalPosition(), {3, 0, 0});
    Anim().SetLayerWeight(1, 1.0f);
    Step();
    ExpectNear(transform.GetLocalPosition(), {4, 0, 0});
    // At weight 0 the upper layer adds nothing, which leaves Base alone for the transition checks
    // below.
    Anim().SetLayerWeight(1, 0.0f);
    Step();
    ExpectNear(transform.GetLocalPosition(), {2, 0, 0});

    // Base blends from Low to High over 0.5 s.
    Anim().SetTrigger("Go");
    // The transition is taken in this frame but has no blend time behind it yet, so the pose is
    // still wholly Low.
    Step();
    ASSERT_TRUE(Anim().IsInTransition(0));
    ExpectNear(transform.GetLocalPosition(), {2, 0, 0});
    // Two more frames make 0.25 s of the 0.5 s blend: half of Low and half of High, so 3.
    Step(2);
    ExpectNear(transform.GetLocalPosition(), {3, 0, 0});
    // Four frames after the start the full 0.5 s has passed, so the transition is over and High
    // stands alone.
    Step(2);
    EXPECT_FALSE(Anim().IsInTransition(0));
    ExpectNear(transform.GetLocalPosition(), {4, 0, 0});
}

TEST_F(AnimationTest, AClipPlayedAloneGivesThePoseToTheBitThatBlendingGives) {
    // Rest and keys far apart, so that rotations cross to the other side of the sphere.
    const std::string clip = R"({"name": "Clip", "length": 1, "loop": true, "curves": [
        {"path": "Arm", "property": "rotation", "keys": [{"time": 0, "value": [10, -170, 5]},
            {"time": 0.3, "value": [40, -120, 25]}, {"time": 1, "value": [10, -170, 5]}]},
        {"path": "Arm", "property": "position", "keys": [{"time": 0, "value": [0.1, 2, -3]},
            {"time": 0.6, "value": [0.7, 2.5, 1000]}]},
        {"path": "Arm", "property": "scale", "keys": [{"time": 0.2, "value": [1, 1, 1]},
            {"time": 0.9, "value": [0.3, 3, 1.7]}]}]})";
    const std::string base = R"({"name": "Base", "states": [{"name": "S", "clip": "Clip"}]})";
    // Plays the same clip at weight 0. It must leave the pose untouched, so that any difference
    // between the two runs comes from the arithmetic of blending.
    const std::string still = R"({"name": "Still", "weight": 0, "states": [{"name": "S", "clip": "Clip"}]})";
    struct Pose {
        glm::vec3 position;
        glm::quat rotation;
        glm::vec3 scale;
        // Compares floats exactly, unlike ExpectNear. A difference in the last bit of one
        // component makes two poses unequal.
        bool operator==(const Pose&) const = default;
    };
    std::vector<Pose> poses[2];
    // The first pass has Base alone, the second adds the weightless layer. Start builds a new
    // world in both passes, so they begin from the same rest pose and clip time.
    for (int blended = 0; blended < 2; ++blended) {
        Start(R"({"parameters": [], "clips": [)" + clip + R"(], "layers": [)" + base +
                  (blended ? ", " + still : "") + "]}",
              "",
              R"({"name": "Arm", "position": [7.3, -0.2, 11], "rotation": [0, 170, 0], "scale": [2, 2, 2]})");
        const Transform& arm = Object().Find("Arm")->GetTransform();
        // Twelve frames are 1.5 s of a 1 s looping clip, so the comparison takes in the wrap and
        // part of the second loop as well as the stretches before, between and after the keys.
        for (int frame = 0; frame < 12; ++frame) {
            Step();
            poses[blended].push_back({arm.GetLocalPosition(), arm.GetLocalRotation(), arm.GetLocalScale()});
        }
    }
    // Both lists hold twelve poses in frame order, so equal lists mean equal poses frame by frame.
    EXPECT_TRUE(poses[0] == poses[1]);
}

TEST_F(AnimationTest, PropertiesThatNoPlayingClipAnimatesAreLeftToTheCode) {
    // The first state, S, is where the layer starts, and no transition leads on to T. The position
    // curve of Moving therefore exists in the controller but is not played.
    Start(Controller("[]",
                     R"([{"name": "Plain", "length": 1}, {"name": "Moving", "length": 1, "curves": [)" +
                         Constant("position", "[9, 9, 9]") + "]}]",
                     R"([{"name": "S", "clip": "Plain"}, {"name": "T", "clip": "Moving"}])"));
    // Written once, before the frames. If the animator applied Moving's curve the position would
    // become 9, 9, 9, and if it restored a rest pose the 5 would be lost as well.
    Object().GetTransform().SetLocalPosition({5, 0, 0});
    Step(3);
    ExpectNear(Object().GetTransform().GetLocalPosition(), {5, 0, 0});
}

}  // namespace
}  // namespace holdout::test
