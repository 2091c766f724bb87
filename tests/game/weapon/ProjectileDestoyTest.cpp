/*
 * Drops a projectile onto floors of different tags and follows it through its life: the blast, on
 * contact or by the fuse, then the removal of the object itself. Blasts are counted as root
 * objects named after the effect template, and the loss of the rocket child shows that the visible
 * body went with them.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>

#include "platform/core/SceneObject.h"
#include "tests/support/TestWorld.h"

namespace holdout {
namespace {

// A projectile resting on a floor with the given tag: it touches the floor from the first physics step.
test::TestWorld::Files ShellOnFloor(const std::string& tag) {
    // The text passes through fmt, so literal braces are doubled and the single pair left takes
    // the tag. The floor's top is at 0.5, so a sphere centred at 0.95 needs a radius of at least
    // 0.45 to touch it.
    return {{"scenes/main.json", fmt::format(R"({{"objects": [
                 {{"name": "Floor", "tag": "{}", "components": [{{"class": "BoxCollider", "Size": [4, 1, 4]}}]}},
                 {{"name": "Shell", "position": [0, 0.95, 0], "components": [
                     {{"class": "SphereCollider"}}, {{"class": "RigidBody"}},
                     {{"class": "ProjectileDestoy", "explosionEffect": "Boom", "rocket": "Shell/Rocket"}}],
                  "children": [{{"name": "Rocket"}}]}}]}})",
                                             tag)},
            {"templates/Boom.json", R"({"root": {"name": "Boom"}})"}};
}

int Booms(World& world) {
    int count = 0;
    for (const auto& root : world.ActiveScene()->Roots()) count += root->GetName() == "Boom";
    return count;
}

TEST(ProjectileDestoyTest, HardTargetsSetItOffAtOnceAndTheFuseSetsOffTheRest) {
    struct Case {
        const char* tag;
        bool onContact;
    };
    const Case cases[] = {
        {"Concrete", true}, {"Metal", true}, {"Target", true}, {"Wood", false}, {"", false}};
    test::RegisterAllClasses();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        test::TestWorld tw(ShellOnFloor(c.tag));
        tw.Start();
        tw.Step(5);
        EXPECT_EQ(Booms(tw.GetWorld()), c.onContact ? 1 : 0);
        EXPECT_EQ(tw->FindObject("Shell/Rocket") == nullptr, c.onContact) << "the visible body goes at once";
        if (!c.onContact) {
            // 5 + 108 frames of 1/60 s are 1.88 s and nine more make 2.03 s, which brackets a fuse
            // of 2 s.
            tw.Step(108);  // 1.9 s
            EXPECT_EQ(Booms(tw.GetWorld()), 0);
            tw.Step(9);  // 2.05 s
            EXPECT_EQ(Booms(tw.GetWorld()), 1) << "the fuse";
            EXPECT_EQ(tw->FindObject("Shell/Rocket"), nullptr);
        }
        const double exploded = tw->GetTime().time;
        while (tw->FindObject("Shell") && tw->GetTime().time < exploded + 6.0) tw.Step();
        // The clock was read a few frames after the blast, so the result falls slightly short of
        // 5; 0.12 s allows about seven frames. A shell that stays ends the loop at 6 s and fails
        // here.
        EXPECT_NEAR(tw->GetTime().time - exploded, 5.0, 0.12) << "the projectile goes 5 s after its blast";
    }
}

}  // namespace
}  // namespace holdout
