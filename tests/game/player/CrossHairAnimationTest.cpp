/*
 * Steps an object with CrossHairAnimation for 40 frames and compares its scale each time with a
 * sine of the elapsed time.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/SceneObject.h"
#include "tests/support/TestWorld.h"

namespace holdout {
namespace {

TEST(CrossHairAnimationTest, PulsesFromItsStartingScaleUpByHalf) {
    test::RegisterAllClasses();
    test::TestWorld tw({{"scenes/main.json", R"({"objects": [
        {"name": "Mark", "scale": [2, 3, 4], "components": [{"class": "CrossHairAnimation"}]}]})"}});
    tw.Start();
    const Transform& mark = tw->FindObject("Mark")->GetTransform();
    for (int frame = 1; frame <= 40; ++frame) {
        tw.Step();
        // At 60 frames a second the angle grows by 10 radians a second, so 40 frames cover about
        // 6.7, a little over one full cycle. The offset equals the amplitude, so the scale runs
        // from 2.0 to 2.5.
        const float expected = 2.0f + std::sin(frame * 10.0f / 60.0f) * 0.25f + 0.25f;
        ASSERT_NEAR(mark.GetLocalScale().x, expected, 1e-4f) << frame;
        // Y and z follow x, so their own starting values of 3 and 4 are lost.
        ASSERT_EQ(mark.GetLocalScale().y, mark.GetLocalScale().x);
        ASSERT_EQ(mark.GetLocalScale().z, mark.GetLocalScale().x);
    }
}

}  // namespace
}  // namespace holdout
