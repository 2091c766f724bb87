// Rigid bodies: falling and resting write their poses back, moved transforms and MovePosition reach the
// physics, explosions push what is within their radius, and bad level data is refused.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/Content.h"
#include "platform/scene/LoadError.h"
#include "tests/support/TestWorld.h"

namespace holdout::test {
namespace {

// The position and body arguments are raw JSON text, spliced in unchecked. The body lands straight
// after the RigidBody class name, so it must be empty or begin with a comma: R"(, "UseGravity":
// false)" gives {"class": "RigidBody", "UseGravity": false}. The radius of 0.5 is what the resting
// height and the blast distances in the tests below are worked out from.
std::string Ball(const std::string& name, const std::string& position, const std::string& body) {
    return R"({"name": ")" + name + R"(", "position": )" + position +
           R"(, "components": [{"class": "SphereCollider", "Radius": 0.5}, {"class": "RigidBody")" + body +
           "}]}";
}

TEST(RigidBodyTest, BodiesFallRestAndWriteTheirPosesBack) {
    struct Case {
        const char* name;
        const char* body;
        float heightAfterTwoSeconds;
        float tolerance;
    };
    // Free fall from 30 for 2 s: 30 - g t^2 / 2 = 10.4 (fixed steps land a little lower). A ball dropped
    // from 2 onto the floor (top at 0) rests with its centre at its radius.
    const std::vector<Case> cases = {
        {"Falling", "", 10.2f, 0.3f},
        {"Resting", "", 0.5f, 0.05f},
        {"Kinematic", R"(, "IsKinematic": true)", 30.0f, 1e-4f},
        {"Weightless", R"(, "UseGravity": false)", 30.0f, 1e-4f},
    };
    // The box is centred at y -0.5 and is 1 high, which puts its top at 0. It spans x from 18 to
    // 22, so it catches the ball dropped at x 20 and stays clear of the others.
    std::string objects = R"({"name": "Floor", "position": [20, -0.5, 0],
                              "components": [{"class": "BoxCollider", "Size": [4, 1, 4]}]})";
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const bool onFloor = std::string(cases[i].name) == "Resting";
        // The balls at height 30 stand 3 apart by index, at x 0, 6 and 9. With a radius of 0.5
        // they cannot touch each other, so each height depends on that ball's own settings alone.
        const std::string position = onFloor ? "[20, 2, 0]" : "[" + std::to_string(i * 3) + ", 30, 0]";
        objects += ", " + Ball(cases[i].name, position, cases[i].body);
    }
    TestWorld tw({{"scenes/main.json", R"({"objects": [)" + objects + "]}"}});
    tw.Start();
    // 120 steps make the two seconds, at 1/60 s each. If gravity is added to the speed before each
    // move, the drop is 9.81 / 3600 * (1 + 2 + ... + 120) = 19.78, which gives 10.22 and explains
    // the 10.2 in the table.
    tw.Step(120);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(tw->FindObject(c.name)->GetTransform().GetPosition().y, c.heightAfterTwoSeconds,
                    c.tolerance);
    }
    const RigidBody& falling = *tw->FindObject("Falling")->GetComponent<RigidBody>();
    // Speed grows evenly with time, so two seconds of fall give about -19.62, downwards being
    // negative.
    EXPECT_NEAR(falling.GetVelocity().y, -9.81f * 2.0f, 0.2f);
    // This brings the total to five seconds, time for the ball on the floor to settle and be put
    // to sleep. The falling ball has nothing beneath it and must still be awake.
    tw.Step(180);
    EXPECT_TRUE(tw->FindObject("Resting")->GetComponent<RigidBody>()->IsSleeping());
    EXPECT_FALSE(falling.IsSleeping());
}

TEST(RigidBodyTest, MovedTransformsAndMovePositionReachThePhysics) {
    // The two bodies lie 10 apart along z, so neither can disturb the other. Gravity is off for
    // the drifting one, which leaves its set velocity as the only cause of movement.
    TestWorld tw(
        {{"scenes/main.json", "{\"objects\": [" + Ball("Drifting", "[0, 0, 0]", R"(, "UseGravity": false)") +
                                  ", " + Ball("Cart", "[0, 0, 10]", R"(, "IsKinematic": true)") + "]}"}});
    tw.Start();
    SceneObject& drifting = *tw->FindObject("Drifting");
    drifting.GetComponent<RigidBody>()->SetVelocity({1, 0, 0});
    tw.Step(60);
    // One unit per second for 60 steps is one unit, provided that nothing slows the body down.
    EXPECT_NEAR(drifting.GetTransform().GetPosition().x, 1.0f, 1e-3f);

    // Placed elsewhere by its transform: it goes on from there at the same speed.
    drifting.GetTransform().SetPosition({0, 5, 0});
    tw.Step(60);
    // Had the physics kept its own pose, the next write-back would have undone the move and left
    // the ball at x 2, y 0. Reaching x 1 again at y 5 shows that the new position was taken over
    // and the velocity kept.
    EXPECT_NEAR(drifting.GetTransform().GetPosition().x, 1.0f, 1e-3f);
    EXPECT_NEAR(drifting.GetTransform().GetPosition().y, 5.0f, 1e-3f);

    // A kinematic body moves at the next step; its transform follows after it.
    SceneObject& cart = *tw->FindObject("Cart");
    cart.GetComponent<RigidBody>()->MovePosition({3, 0, 10});
    EXPECT_NEAR(cart.GetTransform().GetPosition().x, 0.0f, 1e-6f);
    tw.Step();
    EXPECT_NEAR(cart.GetTransform().GetPosition().x, 3.0f, 1e-4f);
    // Covering 3 units in one step amounts to 180 units per second. Were that speed kept after
    // arrival, ten more steps would carry the cart another 30 units, so standing still at 3 shows
    // that the move ends at its target.
    tw.Step(10);
    EXPECT_NEAR(cart.GetTransform().GetPosition().x, 3.0f, 1e-4f);
}

TEST(RigidBodyTest, ExplosionPushesBodiesWithinItsRadiusAway) {
    struct Case {
        const char* name;
        const char* position;
        bool pushed;
    };
    // A blast of radius 5 at the origin; the balls' near sides lie 1.5, 3.5 and 5.5 from it.
    const std::vector<Case> cases = {
        {"Close", "[2, 0, 0]", true},
        {"Middle", "[0, 0, -4]", true},
        {"Beyond", "[-6, 0, 0]", false},
    };
    std::string objects;
    for (const Case& c : cases)
        objects += (objects.empty() ? "" : ", ") + Ball(c.name, c.position, R"(, "UseGravity": false)");
    TestWorld tw({{"scenes/main.json", R"({"objects": [)" + objects + "]}"}});
    tw.Start();
    for (const Case& c : cases)
        tw->FindObject(c.name)->GetComponent<RigidBody>()->AddExplosionForce(600.0f, {0, 0, 0}, 5.0f, 1.0f);
    tw.Step();

    // Starts above any speed the blast can give, so the first ball passes the comparison. The
    // cases must stay ordered from nearest to farthest, because each pushed ball is compared with
    // the one before it.
    float previousSpeed = 1e9f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& ball = *tw->FindObject(c.name);
        const glm::vec3 velocity = ball.GetComponent<RigidBody>()->GetVelocity();
        // With gravity off and nothing to touch, a ball out of reach keeps a velocity of exactly
        // zero, so no tolerance is needed.
        if (!c.pushed) {
            EXPECT_EQ(velocity, glm::vec3(0.0f));
            continue;
        }
        // The blast is at the origin, so the ball's own position gives the direction away from it.
        // The dot product leaves room for the extra lift, which turns the velocity off that line.
        const glm::vec3 away = glm::normalize(ball.GetTransform().GetPosition());
        EXPECT_GT(glm::dot(velocity, away), 0.0f);
        EXPECT_GT(velocity.y, 0.0f) << "the upwards modifier lifts it";
        EXPECT_LT(glm::length(velocity), previousSpeed) << "nearer is stronger";
        previousSpeed = glm::length(velocity);
    }
}

TEST(RigidBodyTest, BadPhysicsDataIsReportedAtTheField) {
    struct Case {
        const char* component;
        const char* message;
    };
    // Each entry breaks a single rule, so the expected path can name just one field. Mass is the
    // strict one and refuses 0 itself, while drag, sizes and radius refuse only what lies below 0.
    const std::vector<Case> cases = {
        {R"({"class": "RigidBody", "Mass": 0})",
         "/objects/0/components/0/Mass: RigidBody: expected a mass above 0"},
        {R"({"class": "RigidBody", "Drag": -1})",
         "/objects/0/components/0/Drag: RigidBody: expected a drag of at least 0"},
        {R"({"class": "BoxCollider", "Size": [1, -1, 1]})",
         "/objects/0/components/0/Size: BoxCollider: expected sizes of at least 0"},
        {R"({"class": "SphereCollider", "Radius": -0.5})",
         "/objects/0/components/0/Radius: SphereCollider: expected a radius of at least 0"},
        {R"({"class": "CapsuleCollider", "Direction": 3})",
         "/objects/0/components/0/Direction: CapsuleCollider: expected 0 (x), 1 (y) or 2 (z), got 3"},
        {R"({"class": "CharacterMover", "SlopeLimit": 120})",
         "/objects/0/components/0/SlopeLimit: CharacterMover: expected an angle from 0 to 90 degrees"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        TestWorld tw({{"scenes/main.json",
                       std::string(R"({"objects": [{"name": "O", "components": [)") + c.component + "]}]}"}});
        try {
            tw.GetContent().LoadAll();
            ADD_FAILURE() << "loaded";
        } catch (const LoadError& error) {
            // One side is a std::string, so the text is compared rather than the pointers, and the
            // whole message has to match, file name included.
            EXPECT_EQ(error.what(), std::string("scenes/main.json: ") + c.message);
        }
    }
}

}  // namespace
}  // namespace holdout::test
