// The broadphase over a spread-out level: pairs start and end as colliders cross from cell to cell (on
// both sides of the origin), colliders far larger than a cell pair with what they cover, and rays and
// overlaps find what lies far apart, in every direction.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ContactListener.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "tests/support/TestWorld.h"

namespace holdout::test {
namespace {

constexpr float Unlimited = std::numeric_limits<float>::infinity();
// Unit boxes at (Spacing * i, 0, Spacing * j) for i, j in [-Reach, Reach].
constexpr int Reach = 10;
constexpr float Spacing = 3.0f;

class TriggerLog : public Component, public ContactListener {
public:
    void OnTriggerEnter(Collider& other) override {
        Lines().push_back("Enter(" + other.Object().GetName() + ")");
    }
    void OnTriggerExit(Collider& other) override {
        Lines().push_back("Exit(" + other.Object().GetName() + ")");
    }

    static std::vector<std::string>& Lines() {
        static std::vector<std::string> lines;
        return lines;
    }
};

std::string BoxName(int i, int j) {
    return "Box " + std::to_string(i) + " " + std::to_string(j);
}

// How far a point lies from a unit box at the given centre.
float DistanceToBox(const glm::vec3& point, const glm::vec3& centre) {
    const glm::vec3 outside = glm::max(glm::abs(point - centre) - glm::vec3(0.5f), glm::vec3(0.0f));
    return glm::length(outside);
}

class BroadphaseTest : public ::testing::Test {
protected:
    BroadphaseTest() {
        RegisterAllClasses();
        static const bool registered = [] {
            Registry::Get().Add<TriggerLog>("TriggerLog");
            return true;
        }();
        (void)registered;
        TriggerLog::Lines().clear();
        tw.Start();
        for (int i = -Reach; i <= Reach; ++i) {
            for (int j = -Reach; j <= Reach; ++j) {
                SceneObject& box = tw->CreateObject(BoxName(i, j));
                box.GetTransform().SetPosition(Centre(i, j));
                box.AddComponent<BoxCollider>();
            }
        }
        tw.Step();
    }

    static glm::vec3 Centre(int i, int j) {
        return {Spacing * static_cast<float>(i), 0.0f, Spacing * static_cast<float>(j)};
    }

    Physics& physics() { return *tw->GetSystem<Physics>(); }

    SceneObject& AddTrigger(const std::string& name, const glm::vec3& size, const glm::vec3& position) {
        SceneObject& trigger = tw->CreateObject(name);
        trigger.GetTransform().SetPosition(position);
        auto& box = trigger.AddComponent<BoxCollider>();
        box.Size = size;
        box.IsTrigger = true;
        trigger.AddComponent<TriggerLog>();
        return trigger;
    }

    std::vector<std::string> Heard() {
        std::vector<std::string> lines;
        lines.swap(TriggerLog::Lines());
        return lines;
    }

    TestWorld tw{TestWorld::Files{}};
};

TEST_F(BroadphaseTest, TriggerCrossingTheLevelEntersAndLeavesEachBoxOnItsWay) {
    struct Case {
        const char* what;
        glm::vec3 from;
        glm::vec3 to;
    };
    // Each path runs through box centres, and at least 2 units from every other box.
    const std::vector<Case> cases = {
        {"along +x", {-33, 0, 0}, {33, 0, 0}},
        {"along -z, left of the origin", {-6, 0, 33}, {-6, 0, -33}},
        {"along the diagonal", {-33, 0, -33}, {33, 0, 33}},
        {"back along the diagonal, off the origin", {30, 0, 36}, {-33, 0, -27}},
    };
    SceneObject& probe = tw->CreateObject("Probe");
    auto& sphere = probe.AddComponent<SphereCollider>();
    sphere.Radius = 0.25f;
    sphere.IsTrigger = true;
    probe.AddComponent<TriggerLog>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        probe.GetTransform().SetPosition(c.from);
        tw.Step();
        Heard();
        const glm::vec3 along = c.to - c.from;
        const float length = glm::length(along);
        const int frames = static_cast<int>(std::ceil(length / 0.25f));
        for (int frame = 1; frame <= frames; ++frame) {
            probe.GetTransform().SetPosition(c.from + along * (static_cast<float>(frame) / frames));
            tw.Step();
        }
        // The boxes whose centres lie on the path, in the order it meets them.
        std::vector<std::pair<float, std::string>> met;
        for (int i = -Reach; i <= Reach; ++i) {
            for (int j = -Reach; j <= Reach; ++j) {
                const glm::vec3 offset = Centre(i, j) - c.from;
                const float t = glm::dot(offset, along) / (length * length);
                if (t < 0.0f || t > 1.0f || glm::length(offset - t * along) > 0.01f) continue;
                met.emplace_back(t, BoxName(i, j));
            }
        }
        std::sort(met.begin(), met.end());
        std::vector<std::string> expected;
        for (const auto& box : met) expected.push_back(box.second);
        EXPECT_FALSE(met.empty());
        // A step may end one pair and start the next; each kind comes in the order of the path.
        std::vector<std::string> entered;
        std::vector<std::string> left;
        for (const std::string& line : Heard()) {
            const bool enter = line.rfind("Enter(", 0) == 0;
            const std::size_t open = line.find('(') + 1;
            (enter ? entered : left).push_back(line.substr(open, line.size() - open - 1));
        }
        EXPECT_EQ(entered, expected);
        EXPECT_EQ(left, expected);
    }

    // Put down from afar, straight onto a box in cells it was never near.
    probe.GetTransform().SetPosition(Centre(5, 5));
    tw.Step();
    EXPECT_EQ(Heard(), std::vector<std::string>{"Enter(Box 5 5)"});
    probe.GetTransform().SetPosition(Centre(-7, 3));
    tw.Step();
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Enter(Box -7 3)", "Exit(Box 5 5)"}));
}

TEST_F(BroadphaseTest, CollidersLargerThanManyCellsPairWithWhatTheyCover) {
    // A wall far longer than a cell, north of the boxes; a trigger runs its length inside it.
    SceneObject& wall = tw->CreateObject("Wall");
    wall.GetTransform().SetPosition({0, 0, 40});
    wall.AddComponent<BoxCollider>().Size = {400, 2, 1};
    SceneObject& runner = AddTrigger("Runner", glm::vec3(0.5f), {-150, 0, 40});
    tw.Step();
    EXPECT_EQ(Heard(), std::vector<std::string>{"Enter(Wall)"});
    for (int x = -150; x <= 150; x += 5) {
        runner.GetTransform().SetPosition({static_cast<float>(x), 0, 40});
        tw.Step();
    }
    EXPECT_EQ(Heard(), std::vector<std::string>{}) << "running along the wall stays one pair";
    runner.GetTransform().SetPosition({0, 0, 45});
    tw.Step();
    EXPECT_EQ(Heard(), std::vector<std::string>{"Exit(Wall)"});
    runner.SetActive(false);

    // A zone as large as many cells comes in over the wall and the boxes' north-east corner, then leaves.
    SceneObject& zone = AddTrigger("Zone", {16.5f, 2, 36}, {200, 0, 200});
    tw.Step();
    EXPECT_EQ(Heard(), std::vector<std::string>{});
    zone.GetTransform().SetPosition({30, 0, 40});
    tw.Step();
    std::vector<std::string> entered = Heard();
    std::sort(entered.begin(), entered.end());
    std::vector<std::string> expected = {"Enter(Wall)"};
    for (int i = 8; i <= Reach; ++i) {
        for (int j = 8; j <= Reach; ++j) expected.push_back("Enter(" + BoxName(i, j) + ")");
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(entered, expected);
    zone.GetTransform().SetPosition({-200, 0, 200});
    tw.Step();
    EXPECT_EQ(Heard().size(), expected.size()) << "every pair ends when it leaves";

    // Gone, the wall no longer stops rays along it.
    RaycastHit hit;
    EXPECT_TRUE(physics().Raycast(Ray({-300, 0, 40}, {1, 0, 0}), Unlimited, Physics::AllLayers, hit));
    wall.SetActive(false);
    EXPECT_FALSE(physics().Raycast(Ray({-300, 0, 40}, {1, 0, 0}), Unlimited, Physics::AllLayers, hit));
}

TEST_F(BroadphaseTest, RaysFindTheNearestBoxInEveryDirection) {
    struct Case {
        const char* what;
        Ray ray;
        float maxDistance;
        const char* hit;
        float distance;
    };
    const float diagonal = std::sqrt(2.0f) * 9.5f;
    const std::vector<Case> cases = {
        {"along +x into the row", Ray({-100, 0, 0}, {1, 0, 0}), Unlimited, "Box -10 0", 69.5f},
        {"along -x from far outside", Ray({1000, 0, 0}, {-1, 0, 0}), Unlimited, "Box 10 0", 969.5f},
        {"along -z", Ray({6, 0, 100}, {0, 0, -1}), Unlimited, "Box 2 10", 69.5f},
        {"along the diagonal", Ray({-40, 0, -40}, {1, 0, 1}), Unlimited, "Box -10 -10", diagonal},
        {"straight down", Ray({3, 10, -3}, {0, -1, 0}), Unlimited, "Box 1 -1", 9.5f},
        {"between two rows", Ray({-100, 0, 1.5f}, {1, 0, 0}), Unlimited, "nothing", 0.0f},
        {"short of the row", Ray({-100, 0, 0}, {1, 0, 0}), 69.0f, "nothing", 0.0f},
        {"starting inside the level", Ray({1.5f, 0, 0}, {0, 0, 1}), Unlimited, "nothing", 0.0f},
        {"away from the level", Ray({0, 0, 40}, {0, 0, 1}), Unlimited, "nothing", 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        const bool found = physics().Raycast(c.ray, c.maxDistance, Physics::AllLayers, hit);
        EXPECT_EQ(found ? hit.body->GetName() : "nothing", c.hit);
        if (found) {
            EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        }
    }

    // The row's first box gone, the ray reaches the next; a box moved far away is still found.
    tw->FindObject(BoxName(-Reach, 0))->SetActive(false);
    SceneObject& moved = *tw->FindObject(BoxName(Reach, 0));
    moved.GetTransform().SetPosition({500, 0, 0});
    physics().SyncTransforms();
    RaycastHit hit;
    ASSERT_TRUE(physics().Raycast(Ray({-100, 0, 0}, {1, 0, 0}), Unlimited, Physics::AllLayers, hit));
    EXPECT_EQ(hit.body->GetName(), BoxName(-Reach + 1, 0));
    ASSERT_TRUE(physics().Raycast(Ray({1000, 0, 0}, {-1, 0, 0}), Unlimited, Physics::AllLayers, hit));
    EXPECT_EQ(hit.body->GetName(), BoxName(Reach, 0));
    EXPECT_NEAR(hit.distance, 499.5f, 1e-3f);
}

TEST_F(BroadphaseTest, SphereOverlapsFindEveryBoxTheyTouch) {
    struct Case {
        glm::vec3 centre;
        float radius;
    };
    // From a few boxes to every box: small spheres look in a few cells, large ones at every collider.
    const std::vector<Case> cases = {
        {{0, 0, 0}, 3.1f},   {{-13, 0, 8}, 2.0f}, {{14, 0, -14}, 19.7f},
        {{0, 0, 0}, 100.0f}, {{0, 0, 60}, 5.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "radius " << c.radius);
        std::vector<std::string> expected;
        for (int i = -Reach; i <= Reach; ++i) {
            for (int j = -Reach; j <= Reach; ++j) {
                if (DistanceToBox(c.centre, Centre(i, j)) <= c.radius) expected.push_back(BoxName(i, j));
            }
        }
        std::vector<Collider*> out;
        physics().OverlapSphere(c.centre, c.radius, Physics::AllLayers, out);
        std::vector<std::string> found;
        for (const Collider* collider : out) found.push_back(collider->Object().GetName());
        EXPECT_EQ(found, expected);
    }
}

}  // namespace
}  // namespace holdout::test
