// Ray casts and sphere overlaps: nearest hits, layer masks, triggers, colliders of rigid bodies, and
// colliders that moved since the last step.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "tests/support/TestWorld.h"

namespace holdout::test {
namespace {

// Runs physics queries against small scenes written as JSON and compares the results with
// hand-computed distances, points and normals. The fixture loads Row into a fresh world and starts
// it, so the tests based on it begin from the same four objects on the z axis. Queries go through
// Raycast or OverlapSphere. A test that moves an object afterwards calls SyncTransforms or takes a
// step before it asks again, while switching a component or object off needs neither. The shape
// test at the end leaves the fixture aside and builds one world per target, since the target
// itself is what varies there.
constexpr float Unlimited = std::numeric_limits<float>::infinity();

// Along +z from the origin: a sphere on layer 6 at z = 5, a box on layer 0 at z = 10, a trigger on
// layer 6 at z = 3, and a crate (a rigid body that falls no more) whose box is a child, at z = 20.
constexpr const char* Row = R"({"objects": [
    {"name": "Near", "layer": 6, "position": [0, 0, 5],
     "components": [{"class": "SphereCollider", "Radius": 1}]},
    {"name": "Far", "position": [0, 0, 10], "components": [{"class": "BoxCollider", "Size": [2, 2, 2]}]},
    {"name": "Zone", "layer": 6, "position": [0, 0, 3],
     "components": [{"class": "BoxCollider", "Size": [1, 1, 1], "IsTrigger": true}]},
    {"name": "Crate", "layer": 3, "position": [0, 0, 20],
     "components": [{"class": "RigidBody", "UseGravity": false}],
     "children": [{"name": "Lid", "layer": 5, "position": [0, 0, -1],
                   "components": [{"class": "BoxCollider", "Size": [2, 2, 1]}]}]}
]})";

::testing::AssertionResult Near(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-3f) {
    // The tolerance bounds the straight-line distance between the two points, so errors on the
    // three axes add up together. A difference of exactly the tolerance still passes.
    if (glm::distance(actual, expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not (" << expected.x << ", "
           << expected.y << ", " << expected.z << ")";
}

// googletest constructs a new fixture object for each test, so a test may move Near or switch off
// the crate's body without the next one seeing it.
class PhysicsQueryTest : public ::testing::Test {
protected:
    // Members are constructed before this body runs, so tw already holds the scene text when Start
    // is called, although it is declared last.
    PhysicsQueryTest() { tw.Start(); }

    Physics& physics() { return *tw->GetSystem<Physics>(); }
    // The name is that of hit.body, not of the collider's own object: a ray that meets Lid gives
    // "Crate" as long as the crate's rigid body is enabled. A miss becomes the word "nothing", so
    // tables can hold hits and misses in one column.
    std::string FirstHit(const Ray& ray, std::uint32_t mask, QueryTriggers triggers = QueryTriggers::Ignore,
                         float maxDistance = Unlimited) {
        RaycastHit hit;
        // The hit is read after a successful cast and not otherwise, so a miss puts no demands on
        // its contents.
        if (!physics().Raycast(ray, maxDistance, mask, hit, triggers)) return "nothing";
        return hit.body->GetName();
    }

    TestWorld tw{{"scenes/main.json", Row}};
};

TEST_F(PhysicsQueryTest, RayReportsTheNearestColliderOnTheMaskedLayers) {
    struct Case {
        std::uint32_t mask;
        QueryTriggers triggers;
        float maxDistance;
        const char* hit;
    };
    const Ray ahead({0, 0, 0}, {0, 0, 1});
    // Near's surface starts at 5 - 1 = 4, so a reach of 3.9 misses it and 4.1 meets it. Zone's
    // front is at 10 cm steps nearer still, z = 2.5, yet it is reported under Collide alone. Lid
    // is on layer 5 and its body's object Crate on layer 3: bit 5 finds the box and bit 3 finds
    // nothing, so the mask is held against the layer of the collider's object, not of the body's.
    const std::vector<Case> cases = {
        {Physics::AllLayers, QueryTriggers::Ignore, Unlimited, "Near"},
        {1u << 6, QueryTriggers::Ignore, Unlimited, "Near"},
        {1u << 6, QueryTriggers::Collide, Unlimited, "Zone"},
        {1u << 0, QueryTriggers::Ignore, Unlimited, "Far"},
        {Physics::AllLayers & ~(1u << 6), QueryTriggers::Ignore, Unlimited, "Far"},
        {1u << 5, QueryTriggers::Ignore, Unlimited, "Crate"},
        {1u << 3, QueryTriggers::Ignore, Unlimited, "nothing"},
        {0u, QueryTriggers::Collide, Unlimited, "nothing"},
        {Physics::AllLayers, QueryTriggers::Ignore, 3.9f, "nothing"},
        {Physics::AllLayers, QueryTriggers::Ignore, 4.1f, "Near"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mask " << c.mask << ", up to " << c.maxDistance);
        // FirstHit returns a std::string, so the comparison with the char pointer goes by content
        // and not by address.
        EXPECT_EQ(FirstHit(ahead, c.mask, c.triggers, c.maxDistance), c.hit);
    }
}

TEST_F(PhysicsQueryTest, HitGivesPointNormalAndDistance) {
    RaycastHit hit;
    // The direction is two units long on purpose of the check below: distance is expected in world
    // units, 10 - 1 = 9 to the front of Far, and not 4.5 multiples of the direction. Masking to
    // layer 0 takes Near out of the way.
    ASSERT_TRUE(physics().Raycast(Ray({0, 0, 0}, {0, 0, 2}), Unlimited, 1u << 0, hit));
    EXPECT_EQ(hit.collider, tw->FindObject("Far")->GetComponent<Collider>());
    EXPECT_EQ(hit.rigidBody, nullptr);
    EXPECT_NEAR(hit.distance, 9.0f, 1e-3f);
    EXPECT_TRUE(Near(hit.point, {0, 0, 9}));
    EXPECT_TRUE(Near(hit.normal, {0, 0, -1}));

    // From the side, and from inside the sphere (which then does not count).
    ASSERT_TRUE(physics().Raycast(Ray({5, 0, 5}, {-1, 0, 0}), Unlimited, Physics::AllLayers, hit));
    EXPECT_EQ(hit.body->GetName(), "Near");
    // The ray travels along -x at the height and depth of the sphere's centre, so it enters at x =
    // 0 + 1 and the normal points straight back at its origin.
    EXPECT_TRUE(Near(hit.point, {1, 0, 5}));
    EXPECT_TRUE(Near(hit.normal, {1, 0, 0}));
    EXPECT_EQ(FirstHit(Ray({0, 0, 5}, {0, 0, 1}), Physics::AllLayers), "Far");
}

TEST_F(PhysicsQueryTest, ColliderOfARigidBodyReportsTheBodysObject) {
    RaycastHit hit;
    // Lid's centre is at 20 - 1 = 19 and its box is 1 deep, so the front face lies at 19 - 0.5 =
    // 18.5.
    ASSERT_TRUE(physics().Raycast(Ray({0, 0, 0}, {0, 0, 1}), Unlimited, 1u << 5, hit));
    SceneObject& crate = *tw->FindObject("Crate");
    // The hit splits its answer: body and rigidBody belong to the parent that carries the
    // RigidBody, while collider stays the child's component.
    EXPECT_EQ(hit.body, &crate);
    EXPECT_EQ(hit.rigidBody, crate.GetComponent<RigidBody>());
    EXPECT_EQ(hit.collider, tw->FindObject("Crate/Lid")->GetComponent<Collider>());
    EXPECT_EQ(hit.collider->GetAttachedRigidBody(), crate.GetComponent<RigidBody>());
    EXPECT_NEAR(hit.distance, 18.5f, 1e-3f);

    // The child moves within its body.
    SceneObject& lid = *tw->FindObject("Crate/Lid");
    lid.GetTransform().SetLocalPosition({0, 0, -3});
    // No step runs between the move and the ray, so the new pose has to be handed to physics here.
    // Lid is now at 20 - 3 = 17 and its front at 16.5.
    physics().SyncTransforms();
    ASSERT_TRUE(physics().Raycast(Ray({0, 0, 0}, {0, 0, 1}), Unlimited, 1u << 5, hit));
    EXPECT_NEAR(hit.distance, 16.5f, 1e-3f);

    // Without its body the collider is static, and is the object hit.
    crate.GetComponent<RigidBody>()->SetEnabled(false);
    // There is no SyncTransforms after SetEnabled: the change of owner must show in the very next
    // query. The distance stays 16.5 because the pose has not changed, just the object that the
    // collider counts for.
    ASSERT_TRUE(physics().Raycast(Ray({0, 0, 0}, {0, 0, 1}), Unlimited, 1u << 5, hit));
    EXPECT_EQ(hit.body, &lid);
    EXPECT_EQ(hit.rigidBody, nullptr);
    EXPECT_NEAR(hit.distance, 16.5f, 1e-3f);
}

TEST_F(PhysicsQueryTest, SphereOverlapFindsWhatItTouchesInOrder) {
    struct Case {
        glm::vec3 centre;
        float radius;
        std::uint32_t mask;
        QueryTriggers triggers;
        std::vector<std::string> found;
    };
    // From z = 7.5 the back of Near (z = 6) and the front of Far (z = 9) are both 1.5 away, so
    // radius 1.6 touches both and 1.4 neither. A sphere wholly inside a box counts as touching it,
    // unlike a ray that starts inside. The order is not by distance: Zone is nearer to the origin
    // than Near but comes second, as it does in Row.
    const std::vector<Case> cases = {
        {{0, 0, 0}, 3.9f, Physics::AllLayers, QueryTriggers::Ignore, {}},
        {{0, 0, 0}, 4.1f, Physics::AllLayers, QueryTriggers::Ignore, {"Near"}},
        {{0, 0, 0}, 4.1f, Physics::AllLayers, QueryTriggers::Collide, {"Near", "Zone"}},
        {{0, 0, 7.5f}, 1.6f, Physics::AllLayers, QueryTriggers::Ignore, {"Near", "Far"}},
        {{0, 0, 7.5f}, 1.6f, 1u << 0, QueryTriggers::Ignore, {"Far"}},
        {{0, 0, 7.5f}, 1.4f, Physics::AllLayers, QueryTriggers::Ignore, {}},
        {{0, 0, 19}, 0.1f, Physics::AllLayers, QueryTriggers::Ignore, {"Lid"}},
        {{0, 0, 10}, 0.1f, Physics::AllLayers, QueryTriggers::Ignore, {"Far"}},
    };
    // The vector starts with a stale null and is reused from case to case, so OverlapSphere has to
    // replace its contents. If it appended, the loop below would dereference that null.
    std::vector<Collider*> out = {nullptr};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "at z " << c.centre.z << ", radius " << c.radius);
        const int count = physics().OverlapSphere(c.centre, c.radius, c.mask, out, c.triggers);
        std::vector<std::string> names;
        // The names come from the collider's own object, which is why the crate's box appears as
        // "Lid" here and as "Crate" in the ray tests.
        for (const Collider* collider : out) names.push_back(collider->Object().GetName());
        EXPECT_EQ(count, static_cast<int>(out.size()));
        EXPECT_EQ(names, c.found);
    }
}

TEST_F(PhysicsQueryTest, MovedStaticColliderIsSeenWhereItWent) {
    SceneObject& near = *tw->FindObject("Near");
    const Ray ahead({0, 0, 0}, {0, 0, 1});
    // This ray runs beside the row at x = 30 and starts at z = 5, short of the moved sphere, whose
    // front is at 8 - 1 = 7.
    const Ray aside({30, 0, 5}, {0, 0, 1});

    // Moved between frames: the next frame's queries see it.
    near.GetTransform().SetPosition({30, 0, 8});
    // The step picks up the moved transform by itself, so no SyncTransforms is needed on this
    // path.
    tw.Step();
    EXPECT_EQ(FirstHit(ahead, Physics::AllLayers), "Far");
    EXPECT_EQ(FirstHit(aside, Physics::AllLayers), "Near");

    // Moved and asked about in the same phase: SyncTransforms first.
    near.GetTransform().SetPosition({0, 0, 5});
    physics().SyncTransforms();
    EXPECT_EQ(FirstHit(ahead, Physics::AllLayers), "Near");
    // The place just left has to be empty as well, or the sphere would exist twice.
    EXPECT_EQ(FirstHit(aside, Physics::AllLayers), "nothing");

    // Scaled up: the sphere's radius grows with it.
    near.GetTransform().SetLocalScale(glm::vec3(3.0f));
    physics().SyncTransforms();
    RaycastHit hit;
    ASSERT_TRUE(physics().Raycast(ahead, Unlimited, Physics::AllLayers, hit));
    // The radius becomes 1 * 3 = 3, so the front is at 5 - 3 = 2.
    EXPECT_NEAR(hit.distance, 2.0f, 1e-3f);

    // Under a new parent, keeping its local pose: it goes with the parent.
    SceneObject& holder = tw->CreateObject("Holder");
    holder.GetTransform().SetPosition({30, 0, 0});
    // Holder's own move is synchronised first, which leaves the change of parent as the one thing
    // the next sync has to notice.
    physics().SyncTransforms();
    // With false the local position (0, 0, 5) is kept, so the world position jumps to (30, 0, 5).
    near.SetParent(&holder, false);
    physics().SyncTransforms();
    EXPECT_EQ(FirstHit(ahead, Physics::AllLayers), "Far");
    // The ray called aside would not do here: it starts at (30, 0, 5), now the sphere's centre,
    // and a ray from inside does not count.
    EXPECT_EQ(FirstHit(Ray({30, 0, 0}, {0, 0, 1}), Physics::AllLayers), "Near");
    // Back at the root, Near stands on the ahead ray again. That makes the final check meaningful,
    // since Far can be first there just because Near was switched off.
    near.SetParent(nullptr, false);
    physics().SyncTransforms();

    // Switched off: gone from the queries at once.
    near.SetActive(false);
    EXPECT_EQ(FirstHit(ahead, Physics::AllLayers), "Far");
}

TEST(PhysicsRayShapeTest, RayMeetsEachShapeOnItsSurface) {
    // One target centred at z = 10; rays go along +z from the origin's plane.
    struct Case {
        const char* what;
        // A fragment of JSON members, without the object's braces. It is pasted in after the name
        // and position of the target.
        const char* target;
        glm::vec3 origin;
        float distance;  // 0: no hit
        glm::vec3 normal;
    };
    // The sine and cosine of 45 degrees, for the normal of the turned box. That box has its edge
    // at z = 10 - sqrt(2) for x = 0, and its face recedes one to one with x, so at x = 0.5 the ray
    // meets it at 10.5 - sqrt(2), about 9.086.
    const float s = std::sqrt(0.5f);
    // Height includes the caps: with height 3 and radius 0.5 the cap centres lie 1 from the
    // middle. At y = 0.8 the ray meets the straight side at 10 - 0.5 = 9.5. At y = 1.3 it is 0.3
    // above a cap centre, where the cap is sqrt(0.25 - 0.09) = 0.4 deep, giving 9.6 and the normal
    // (0, 0.3, -0.4) / 0.5. Laid along the ray, the cap centre moves to z = 9 and the same offset
    // gives 8.6.
    const std::vector<Case> cases = {
        {"box face",
         R"("components": [{"class": "BoxCollider", "Size": [2, 2, 2]}])",
         {0, 0, 0},
         9.0f,
         {0, 0, -1}},
        {"turned box, off its edge",
         R"("rotation": [0, 45, 0], "components": [{"class": "BoxCollider", "Size": [2, 2, 2]}])",
         {0.5f, 0, 0},
         10.5f - std::sqrt(2.0f),
         {s, 0, -s}},
        {"box beside the ray",
         R"("components": [{"class": "BoxCollider", "Size": [2, 2, 2]}])",
         {1.01f, 0, 0},
         0.0f,
         {}},
        {"scaled sphere",
         R"("scale": [2, 2, 2], "components": [{"class": "SphereCollider", "Radius": 1}])",
         {0, 0, 0},
         8.0f,
         {0, 0, -1}},
        {"upright capsule, side",
         R"("components": [{"class": "CapsuleCollider", "Radius": 0.5, "Height": 3}])",
         {0, 0.8f, 0},
         9.5f,
         {0, 0, -1}},
        {"upright capsule, cap",
         R"("components": [{"class": "CapsuleCollider", "Radius": 0.5, "Height": 3}])",
         {0, 1.3f, 0},
         9.6f,
         {0, 0.6f, -0.8f}},
        {"upright capsule, over the cap",
         R"("components": [{"class": "CapsuleCollider", "Radius": 0.5, "Height": 3}])",
         {0, 1.51f, 0},
         0.0f,
         {}},
        {"capsule along the ray",
         R"("components": [{"class": "CapsuleCollider", "Radius": 0.5, "Height": 3, "Direction": 2}])",
         {0, 0, 0},
         8.5f,
         {0, 0, -1}},
        {"capsule along x, turned onto the ray",
         R"("rotation": [0, 90, 0],
            "components": [{"class": "CapsuleCollider", "Radius": 0.5, "Height": 3, "Direction": 0}])",
         {0, 0.3f, 0},
         10.0f - 1.0f - 0.4f,
         {0, 0.6f, -0.8f}},
        {"box of a body, as a child",
         R"("components": [{"class": "RigidBody", "IsKinematic": true}],
            "children": [{"name": "Part", "position": [0, 0, -1],
                          "components": [{"class": "BoxCollider", "Size": [2, 2, 2]}]}])",
         {0, 0, 0},
         8.0f,
         {0, 0, -1}},
        {"from inside the box",
         R"("components": [{"class": "BoxCollider", "Size": [2, 2, 2]}])",
         {0, 0, 9.5f},
         0.0f,
         {}},
        {"from inside the capsule",
         R"("components": [{"class": "CapsuleCollider", "Radius": 0.5, "Height": 3, "Direction": 2}])",
         {0, 0, 8.7f},
         0.0f,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestWorld tw(
            {{"scenes/main.json", std::string(R"({"objects": [{"name": "Target", "position": [0, 0, 10], )") +
                                      c.target + "}]}"}});
        tw.Start();
        RaycastHit hit;
        const bool met =
            tw->GetSystem<Physics>()->Raycast(Ray(c.origin, {0, 0, 1}), Unlimited, Physics::AllLayers, hit);
        // The table writes a miss as distance 0, so a hit is expected exactly when the distance is
        // positive. A failure here ends the whole test, not just this case.
        ASSERT_EQ(met, c.distance > 0.0f);
        if (!met) continue;
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        // The direction has unit length and x and y do not change along it, so the point is the
        // origin moved by the distance in z.
        EXPECT_TRUE(Near(hit.point, c.origin + glm::vec3(0, 0, c.distance)));
        EXPECT_TRUE(Near(hit.normal, c.normal));
    }
}

}  // namespace
}  // namespace holdout::test
