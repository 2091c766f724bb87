/*
 * Explodes one grenade among props and free bodies, and separately wears a prop down by direct
 * damage. The blast test steps a single world past the end of the fuse, then looks for the objects
 * that vanished, the templates spawned in their place and the velocities given to the crates. Both
 * tests recognise spawned objects by name among the scene's roots.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <string_view>
#include <vector>

#include "game/weapon/DestructibleObject.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/RigidBody.h"
#include "tests/support/TestWorld.h"

namespace holdout {
namespace {

// A grenade with the default fuse (3 s), radius (5) and force at the origin, among props and crates:
//   Near   a prop whose box reaches to 4.9 units of the grenade
//   Far    a prop whose box lies wholly beyond 5 units (its nearest face at 5.1)
//   Twice  a prop with two colliders in the blast
//   Crate, FarCrate   free bodies inside and outside the blast
constexpr const char* Scene = R"({"objects": [
    {"name": "Grenade", "components": [{"class": "Grenade", "explosionEffect": "Boom"}]},
    {"name": "Near", "position": [5.9, 0, 0], "rotation": [0, 30, 0], "components": [
        {"class": "BoxCollider", "Size": [2, 2, 2]}, {"class": "DestructibleObject", "destroyedObject": "Broken"}]},
    {"name": "Far", "position": [-6.1, 0, 0], "components": [
        {"class": "BoxCollider", "Size": [2, 2, 2]}, {"class": "DestructibleObject", "destroyedObject": "Broken"}]},
    {"name": "Twice", "position": [0, 0, 3], "components": [
        {"class": "BoxCollider"}, {"class": "BoxCollider", "Center": [0, 0.5, 0]},
        {"class": "DestructibleObject", "destroyedObject": "Broken"}]},
    {"name": "Crate", "position": [0, 0, -4], "components": [
        {"class": "BoxCollider"}, {"class": "RigidBody", "UseGravity": false}]},
    {"name": "FarCrate", "position": [0, 0, -8], "components": [
        {"class": "BoxCollider"}, {"class": "RigidBody", "UseGravity": false}]}
]})";

// Goes through the root objects and keeps every one with the name, where FindObject yields a
// single object. The count is what shows a double explosion or a prop broken twice. The pointers
// are borrowed from the scene, so use them before a step that may destroy their objects.
std::vector<SceneObject*> Named(World& world, std::string_view name) {
    std::vector<SceneObject*> found;
    for (const auto& root : world.ActiveScene()->Roots()) {
        if (root->GetName() == name) found.push_back(root.get());
    }
    return found;
}

TEST(GrenadeTest, TheFuseRunsOutOnceAndTheBlastBreaksAndPushesWhatIsWithinItsRadius) {
    test::RegisterAllClasses();
    test::TestWorld tw({{"scenes/main.json", Scene},
                        {"templates/Boom.json", R"({"root": {"name": "Boom"}})"},
                        {"templates/Broken.json", R"({"root": {"name": "Broken"}})"}},
                       WorldSettings{.fixedStep = 0.25});
    tw.Start();
    // At 0.25 s a frame, eleven frames make 2.75 s, and the twelfth reaches the 3 s fuse.
    tw.Step(11);
    EXPECT_TRUE(Named(tw.GetWorld(), "Boom").empty()) << "2.75 s of fuse";
    ASSERT_NE(tw->FindObject("Grenade"), nullptr);

    tw.Step();
    EXPECT_EQ(tw->FindObject("Grenade"), nullptr) << "gone with its blast";
    ASSERT_EQ(Named(tw.GetWorld(), "Boom").size(), 1u);
    EXPECT_EQ(tw->FindObject("Near"), nullptr);
    EXPECT_NE(tw->FindObject("Far"), nullptr);
    EXPECT_EQ(tw->FindObject("Twice"), nullptr);
    const std::vector<SceneObject*> broken = Named(tw.GetWorld(), "Broken");
    ASSERT_EQ(broken.size(), 2u) << "a prop breaks once, however many of its colliders the blast reaches";
    // The replacement takes over the prop's position and its 30 degree turn. Index 0 relies on
    // Near breaking before Twice.
    EXPECT_EQ(broken[0]->GetTransform().GetPosition(), glm::vec3(5.9f, 0, 0));
    EXPECT_NEAR(broken[0]->GetTransform().GetEulerAngles().y, 30.0f, 1e-3f);

    const glm::vec3 pushed = tw->FindObject("Crate")->GetComponent<RigidBody>()->GetVelocity();
    // The dot product with the unit vector away from the grenade is the speed in that direction. A
    // lower bound leaves the exact push open.
    EXPECT_GT(glm::dot(pushed, glm::vec3(0, 0, -1)), 0.5f) << "away from the blast";
    // Gravity is off for the crates, so an exact zero shows that no force reached this one.
    EXPECT_EQ(tw->FindObject("FarCrate")->GetComponent<RigidBody>()->GetVelocity(), glm::vec3(0.0f));

    // Two more seconds would reveal a second explosion.
    tw.Step(8);
    EXPECT_EQ(Named(tw.GetWorld(), "Boom").size(), 1u);
}

TEST(GrenadeTest, APropBreaksWhenItsHealthRunsOut) {
    struct Case {
        // Damage dealt one hit after another within a single frame.
        std::vector<float> hits;
        bool broken;
    };
    const Case cases[] = {
        {{100}, true},
        {{99}, false},
        {{99, 1}, true},
        {{60, 60, 60}, true},
    };
    test::RegisterAllClasses();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hits.size());
        test::TestWorld tw({{"scenes/main.json", R"({"objects": [{"name": "Prop", "position": [1, 2, 3],
                                "components": [{"class": "DestructibleObject", "destroyedObject": "Broken"}]}]})"},
                            {"templates/Broken.json", R"({"root": {"name": "Broken"}})"}});
        tw.Start();
        auto& prop = *tw->FindObject("Prop")->GetComponent<DestructibleObject>();
        // With three hits of 60 the prop has already taken 120 of its 100 health at the second.
        // The third still goes to the same reference, so the component must outlive its breaking
        // until the step, and the extra hit must not spawn another replacement.
        for (const float hit : c.hits) prop.TakeDamage(hit);
        tw.Step();
        EXPECT_EQ(tw->FindObject("Prop") == nullptr, c.broken);
        EXPECT_EQ(Named(tw.GetWorld(), "Broken").size(), c.broken ? 1u : 0u);
    }
}

}  // namespace
}  // namespace holdout
