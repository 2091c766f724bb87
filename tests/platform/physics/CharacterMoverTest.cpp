// The character mover: it stands on floors, stops at walls and slides along them, and climbs steps no
// higher than its step offset.

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/CharacterMover.h"
#include "tests/support/TestWorld.h"

namespace holdout::test {
namespace {

// A floor with its top at y = 0, a wall whose face is at x = 2.5, a step 0.2 high from z = 2.5 on and a
// ledge 0.5 high from z = -2.5 down. The mover's capsule (radius 0.5, height 2) is centred on its object.
constexpr const char* Room = R"({"objects": [
    {"name": "Floor", "position": [0, -0.5, 0],
     "components": [{"class": "BoxCollider", "Size": [40, 1, 40]}]},
    {"name": "Wall", "position": [3, 2, 0], "components": [{"class": "BoxCollider", "Size": [1, 4, 40]}]},
    {"name": "Step", "position": [0, 0.1, 5], "components": [{"class": "BoxCollider", "Size": [4, 0.2, 5]}]},
    {"name": "Ledge", "position": [0, 0.25, -5],
     "components": [{"class": "BoxCollider", "Size": [4, 0.5, 5]}]},
    {"name": "Player", "position": [0, 1.5, 0], "components": [{"class": "CharacterMover"}]}
]})";

class CharacterMoverTest : public ::testing::Test {
protected:
    CharacterMoverTest() {
        tw.Start();
        player = tw->FindObject("Player");
        mover = player->GetComponent<CharacterMover>();
        // Fall onto the floor.
        for (int i = 0; i < 10; ++i) mover->Move({0, -0.2f, 0});
    }

    glm::vec3 Position() const { return player->GetTransform().GetPosition(); }
    // Walks in steps of 0.1 with a little gravity each, as a player's movement would.
    void Walk(const glm::vec3& displacement) {
        const int steps = static_cast<int>(glm::length(displacement) / 0.1f) + 1;
        for (int i = 0; i < steps; ++i) {
            mover->Move(displacement / static_cast<float>(steps));
            mover->Move({0, -0.01f, 0});
        }
    }

    TestWorld tw{{"scenes/main.json", Room}};
    SceneObject* player = nullptr;
    CharacterMover* mover = nullptr;
};

TEST_F(CharacterMoverTest, StandsOnTheFloorAndLeavesItWhenItRises) {
    EXPECT_TRUE(mover->IsGrounded());
    EXPECT_NEAR(Position().y, 1.0f, 0.03f) << "its bottom rests on the floor, a skin width above it";
    mover->Move({0, 0, 0});
    EXPECT_TRUE(mover->IsGrounded()) << "a move of nothing changes nothing";
    mover->Move({0, 2, 0});
    EXPECT_FALSE(mover->IsGrounded());
    EXPECT_NEAR(Position().y, 3.0f, 0.03f);
    mover->Move({0, -0.5f, 0});
    EXPECT_FALSE(mover->IsGrounded()) << "still in the air";
}

TEST_F(CharacterMoverTest, StopsAtAWallAndSlidesAlongIt) {
    Walk({5, 0, 0});
    EXPECT_NEAR(Position().x, 2.0f, 0.03f) << "its side stops at the wall's face";
    EXPECT_NEAR(Position().z, 0.0f, 1e-3f);
    Walk({1, 0, 2});
    EXPECT_NEAR(Position().x, 2.0f, 0.03f);
    EXPECT_NEAR(Position().z, 2.0f, 0.05f) << "the part along the wall is kept";
    EXPECT_TRUE(mover->IsGrounded());
}

TEST_F(CharacterMoverTest, ClimbsAStepButNotALedge) {
    Walk({0, 0, 4});
    EXPECT_NEAR(Position().z, 4.0f, 0.05f);
    EXPECT_NEAR(Position().y, 1.2f, 0.03f) << "up on the 0.2 step";
    EXPECT_TRUE(mover->IsGrounded());

    Walk({0, 0, -8});
    EXPECT_NEAR(Position().z, -2.0f, 0.03f) << "stopped by the 0.5 ledge";
    EXPECT_NEAR(Position().y, 1.0f, 0.03f);
}

}  // namespace
}  // namespace holdout::test
