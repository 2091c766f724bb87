/*
 * Runs a WeaponsMover in a small world to check how finger offsets displace the container and how
 * frames pull it back. SetOffset moves the container at once, while centring and easing need a
 * step, so each check builds on the position left by the one before.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "game/player/WeaponsMover.h"
#include "platform/core/SceneObject.h"
#include "tests/support/TestWorld.h"

namespace holdout {
namespace {

constexpr const char* Scene = R"({"objects": [
    {"name": "Mover", "components": [{"class": "WeaponsMover", "WeaponContainer": "Holder/Weapons"}]},
    {"name": "Holder", "position": [3, 2, 1], "children": [{"name": "Weapons", "position": [0.5, 0.5, 0.5]}]}
]})";

TEST(WeaponsMoverTest, TheContainerSwaysAgainstTheFingerWithinItsLimitAndEasesBack) {
    test::RegisterAllClasses();
    test::TestWorld tw({{"scenes/main.json", Scene}});
    tw.Start();
    WeaponsMover& mover = *tw->FindObject("Mover")->GetComponent<WeaponsMover>();
    Transform& weapons = tw->FindObject("Holder/Weapons")->GetTransform();
    tw.Step();
    EXPECT_EQ(weapons.GetLocalPosition(), glm::vec3(0.0f)) << "centred on the first frame";

    weapons.SetLocalPosition(glm::vec3(0.0f, 0.0f, 0.3f));
    mover.SetOffset(glm::vec2(2.0f, -1.0f));
    EXPECT_FLOAT_EQ(weapons.GetLocalPosition().x, -0.02f);
    EXPECT_FLOAT_EQ(weapons.GetLocalPosition().y, 0.01f);
    EXPECT_EQ(weapons.GetLocalPosition().z, 0.0f);

    // Both axes overshoot, so each is held at 0.05 with its sign opposite to the finger's.
    mover.SetOffset(glm::vec2(-500.0f, 500.0f));
    EXPECT_EQ(weapons.GetLocalPosition(), glm::vec3(0.05f, -0.05f, 0.0f));

    tw.Step();
    const float kept = 1.0f - 2.0f / 60.0f;
    EXPECT_FLOAT_EQ(weapons.GetLocalPosition().x, 0.05f * kept);
    EXPECT_FLOAT_EQ(weapons.GetLocalPosition().y, -0.05f * kept);
    // After 61 eased frames about 0.126 of the offset is left: 0.0707 long before, 0.009 now.
    tw.Step(60);
    EXPECT_LT(glm::length(weapons.GetLocalPosition()), 0.01f) << "back near the centre after a second";
}

}  // namespace
}  // namespace holdout
