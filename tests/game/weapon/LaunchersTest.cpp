/*
 * Builds a small scene around a gun, fires one animation event at it, and checks the spawned
 * body's speed, its direction and the grenades left in the slot. The two cases run the same path
 * but reach their speed differently: one through an impulse, the other through a force that lasts
 * one physics step. Each case has its own world, so a shot from the first can't be counted in the
 * second.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <string>
#include <vector>

#include "game/weapon/GrenadeSlot.h"
#include "game/weapon/Gun_Controller.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/RigidBody.h"
#include "tests/support/TestWorld.h"
#include "tests/support/WeaponFixture.h"

namespace holdout {
namespace {

// A gun whose grenade in the hand carries a thrower and whose launcher object carries a launcher, both
// at the muzzle; the gun hides both on its first frame.
constexpr const char* Scene = R"({"objects": [
    {"name": "Gun", "components": [
        {"class": "Animator", "Controller": "Gun"},
        {"class": "Gun_Controller", "animator": "Gun", "AmmoQuantity": 30,
         "Grenade": "Gun/Hand", "GrenadeSlot": "Gun/Slot", "Projectile": "Gun/Launcher"}],
     "children": [
        {"name": "Muzzle", "position": [0, 1, 0.5], "rotation": [0, 90, 0]},
        {"name": "Hand", "components": [{"class": "ThrowGrenade", "grenade": "Shot", "startPoint": "Gun/Muzzle"}]},
        {"name": "Launcher", "components": [
            {"class": "Projectile", "projectilePrefab": "Shot", "barrelEnd": "Gun/Muzzle"}]},
        {"name": "Slot", "components": [{"class": "GrenadeSlot", "grenadeQuantity": 3}]}]}
]})";

// Gravity is off so that the velocity read several steps after the launch is still the launch
// velocity, in size and in direction.
constexpr const char* Shot = R"({"root": {"name": "Shot", "components": [
    {"class": "SphereCollider", "Radius": 0.05}, {"class": "RigidBody", "UseGravity": false}]}})";

TEST(LaunchersTest, EachThrowAndEachLaunchSendsOneShotAlongTheMuzzle) {
    struct Case {
        const char* event;
        float speed;
        int grenadesLeft;
    };
    // With mass 1, the impulse of 15 gives 15 at once, while the force gives 5000 / 60 = 83.33
    // over a step of 1/60 s. Only the throw takes a grenade from the slot, 3 to 2.
    const Case cases[] = {
        {"ThrowGrenade", 15.0f, 2},             // an impulse of 15 on a body of mass 1
        {"AddProjectile", 5000.0f / 60.0f, 3},  // a force of 5000 over one physics step
    };
    test::RegisterAllClasses();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        test::TestWorld tw({{"scenes/main.json", Scene},
                            {"templates/Shot.json", Shot},
                            {"animation/Gun.json", test::BareGunController()}});
        tw.Start();
        // The gun needs these frames to hide the hand and the launcher first, so the event is
        // tested against hidden objects.
        tw.Step(2);
        test::CallAnimationEvent(*tw->FindObject("Gun")->GetComponent<Gun_Controller>(), c.event);
        tw.Step(5);

        std::vector<const SceneObject*> shots;
        for (const auto& root : tw->ActiveScene()->Roots()) {
            if (root->GetName() == "Shot") shots.push_back(root.get());
        }
        ASSERT_EQ(shots.size(), 1u);
        // The muzzle is turned 90 degrees about y, so a shot sent along the world's or the gun's
        // own forward would fail the dot product below.
        const glm::vec3 forward = tw->FindObject("Gun/Muzzle")->GetTransform().Forward();
        const glm::vec3 velocity = shots[0]->GetComponent<RigidBody>()->GetVelocity();
        EXPECT_NEAR(glm::length(velocity), c.speed, 1e-3f);
        EXPECT_NEAR(glm::dot(glm::normalize(velocity), forward), 1.0f, 1e-5f);
        EXPECT_EQ(tw->FindObject("Gun/Slot")->GetComponent<GrenadeSlot>()->grenadeQuantity, c.grenadesLeft);
    }
}

}  // namespace
}  // namespace holdout
