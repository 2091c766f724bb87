/*
 * Pins down the conventions of Transform and of the object tree with small poses worked out by
 * hand: the order and range of Euler angles, how a child's pose passes through its parent, what
 * SetParent keeps, how siblings are ordered and when the change mark rises. Tests of plain pose
 * maths build SceneObjects directly, while those that look objects up by path load a scene into a
 * TestWorld. Poses are mostly compared with a tolerance, and rotations by their effect on the
 * axes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "tests/support/TestWorld.h"

namespace holdout::test {
namespace {

::testing::AssertionResult Near(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    if (glm::distance(actual, expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not (" << expected.x << ", "
           << expected.y << ", " << expected.z << ")";
}

// The same rotation, whatever the sign of the quaternions.
::testing::AssertionResult SameRotation(const glm::quat& a, const glm::quat& b) {
    // A rotation is fixed by where it sends the three axes. Comparing those instead of the
    // components lets q and -q pass as equal.
    for (const glm::vec3 axis : {glm::vec3(1, 0, 0), glm::vec3(0, 1, 0), glm::vec3(0, 0, 1)}) {
        if (glm::distance(a * axis, b * axis) > 1e-4f)
            return ::testing::AssertionFailure() << "the rotations turn an axis differently";
    }
    return ::testing::AssertionSuccess();
}

TEST(TransformTest, EulerAnglesReadBackInRangeAsTheSameRotation) {
    struct Case {
        glm::vec3 set;
        std::optional<glm::vec3> reads;  // when the read-back is the same triple, wrapped
    };
    // Angles wrap by whole turns, so (-90, 370, 0) reads as (270, 10, 0). Cases without a triple
    // have several valid answers or sit on the seam: pitch 100 is the same turn as (80, 180, 180),
    // at pitch 90 yaw and roll turn about one line and cannot be told apart, and a yaw just below
    // 0 may come back close to 360 but must not reach it.
    const std::vector<Case> cases = {
        {{30, 45, 10}, glm::vec3(30, 45, 10)}, {{-90, 370, 0}, glm::vec3(270, 10, 0)},
        {{90, 30, 0}, glm::vec3(90, 30, 0)},   {{-30, -45, -10}, glm::vec3(330, 315, 350)},
        {{0, 720, 0}, glm::vec3(0, 0, 0)},     {{0, 359.5f, 0}, glm::vec3(0, 359.5f, 0)},
        {{0, -1e-4f, 0}, std::nullopt},        {{100, 0, 0}, std::nullopt},
        {{-120, 200, 75}, std::nullopt},       {{90, 30, 20}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "set (" << c.set.x << ", " << c.set.y << ", " << c.set.z << ")");
        SceneObject object;
        Transform& t = object.GetTransform();
        t.SetLocalEulerAngles(c.set);
        // The object has no parent, so its local and world angles describe the same rotation and
        // face the same checks.
        for (const glm::vec3& read : {t.GetLocalEulerAngles(), t.GetEulerAngles()}) {
            for (int i = 0; i < 3; ++i) {
                EXPECT_GE(read[i], 0.0f);
                EXPECT_LT(read[i], 360.0f);
            }
            if (c.reads) {
                EXPECT_TRUE(Near(read, *c.reads, 1e-3f));
            }
            EXPECT_TRUE(SameRotation(Transform::QuatFromEuler(read), Transform::QuatFromEuler(c.set)));
        }
    }
}

TEST(TransformTest, NoTurnAndATurnAboutOneAxisAreExact) {
    EXPECT_EQ(Transform::QuatFromEuler({0, 0, 0}), glm::quat(1, 0, 0, 0));
    // These are compared exactly, with no tolerance. The expected value goes through normalize
    // because leaving that step out could change the last bits.
    for (const glm::vec3 axis : {glm::vec3(1, 0, 0), glm::vec3(0, 1, 0), glm::vec3(0, 0, 1)})
        EXPECT_EQ(Transform::QuatFromEuler(37.5f * axis),
                  glm::normalize(glm::angleAxis(glm::radians(37.5f), axis)));
}

TEST(TransformTest, AxesFollowYawAndPitch) {
    struct Case {
        glm::vec3 euler;
        glm::vec3 forward, right, up;
    };
    // In the case (90, 90, 0) the pitch takes forward to (0, -1, 0), where the yaw leaves it, and
    // takes up to (0, 0, 1), which the yaw then turns to (1, 0, 0).
    const std::vector<Case> cases = {
        {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
        {{0, 90, 0}, {1, 0, 0}, {0, 0, -1}, {0, 1, 0}},    // yaw turns forward to +x
        {{90, 0, 0}, {0, -1, 0}, {1, 0, 0}, {0, 0, 1}},    // pitch tilts forward down
        {{90, 90, 0}, {0, -1, 0}, {0, 0, -1}, {1, 0, 0}},  // pitch first, then yaw
        {{-45, 0, 0}, {0, 0.70710678f, 0.70710678f}, {1, 0, 0}, {0, 0.70710678f, -0.70710678f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "euler (" << c.euler.x << ", " << c.euler.y << ", " << c.euler.z << ")");
        SceneObject object;
        object.GetTransform().SetLocalEulerAngles(c.euler);
        EXPECT_TRUE(Near(object.GetTransform().Forward(), c.forward));
        EXPECT_TRUE(Near(object.GetTransform().Right(), c.right));
        EXPECT_TRUE(Near(object.GetTransform().Up(), c.up));
    }
}

TEST(TransformTest, ChildWorldPoseGoesThroughItsRotatedAndScaledParent) {
    SceneObject parent("Parent");
    Transform& p = parent.GetTransform();
    p.SetLocalPosition({1, 2, 3});
    p.SetLocalEulerAngles({0, 90, 0});
    p.SetLocalScale({2, 2, 2});
    SceneObject& child = parent.AddChild(std::make_unique<SceneObject>("Child"));
    Transform& c = child.GetTransform();
    c.SetLocalPosition({1, 0, 0});
    c.SetLocalEulerAngles({90, 0, 0});
    c.SetLocalScale({1, 3, 1});

    // The parent scales, then turns, then shifts: (1, 0, 0) doubles to (2, 0, 0), the yaw of 90
    // turns it to (0, 0, -2), and adding (1, 2, 3) gives (1, 2, 1).
    EXPECT_TRUE(Near(c.GetPosition(), {1, 2, 1}));
    EXPECT_TRUE(Near(c.Forward(), {0, -1, 0}));
    EXPECT_TRUE(Near(c.Up(), {1, 0, 0}));
    // The scales multiply per axis: 2 * 1, 2 * 3 and 2 * 1. The parent's scale is uniform, so the
    // child's own turn does not mix the axes.
    EXPECT_TRUE(Near(c.GetLossyScale(), {2, 6, 2}));
    EXPECT_TRUE(Near(p.TransformPoint({0, 0, 1}), {3, 2, 3}));
    EXPECT_TRUE(Near(p.InverseTransformPoint({3, 2, 3}), {0, 0, 1}));

    // Setting a world position undoes the parent's steps in reverse: (1, 2, 5) less (1, 2, 3) is
    // (0, 0, 2), turned back it is (-2, 0, 0), and halved (-1, 0, 0).
    c.SetPosition({1, 2, 5});
    EXPECT_TRUE(Near(c.GetLocalPosition(), {-1, 0, 0}));
    EXPECT_TRUE(Near(c.GetPosition(), {1, 2, 5}));
    const glm::quat world = Transform::QuatFromEuler({10, 20, 30});
    c.SetRotation(world);
    EXPECT_TRUE(SameRotation(c.GetRotation(), world));
    EXPECT_TRUE(SameRotation(p.GetRotation() * c.GetLocalRotation(), world));
}

TEST(TransformTest, SetParentKeepsTheWorldPoseOrTheLocalPose) {
    struct Case {
        bool worldPositionStays;
        glm::vec3 position;
        float yaw;
    };
    const std::vector<Case> cases = {
        {true, {1, 1, 1}, 30}, {false, {7, 2, -2}, 120},  // (5, 0, 0) + yaw 90 of 2 * (1, 1, 1)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.worldPositionStays ? "world pose stays" : "local pose stays");
        TestWorld fresh({{"scenes/main.json", R"({"objects": [
            {"name": "A", "position": [5, 0, 0], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
            {"name": "B", "position": [1, 1, 1], "rotation": [0, 30, 0]}
        ]})"}});
        fresh.Start();
        SceneObject& a = *fresh->FindObject("A");
        SceneObject& b = *fresh->FindObject("B");
        // With the world pose kept, B stays at (1, 1, 1) with yaw 30. With the local pose kept,
        // its yaw of 30 comes on top of A's 90 and makes 120.
        b.SetParent(&a, c.worldPositionStays);
        EXPECT_EQ(b.GetParent(), &a);
        EXPECT_EQ(fresh->FindObject("A/B"), &b);
        EXPECT_TRUE(Near(b.GetTransform().GetPosition(), c.position));
        EXPECT_TRUE(SameRotation(b.GetTransform().GetRotation(), Transform::QuatFromEuler({0, c.yaw, 0})));

        // Without a parent the local position is the world position, so both must equal the place
        // B had under A.
        b.SetParent(nullptr, true);
        EXPECT_EQ(fresh->FindObject("B"), &b);
        EXPECT_TRUE(Near(b.GetTransform().GetPosition(), c.position));
        EXPECT_TRUE(Near(b.GetTransform().GetLocalPosition(), c.position));
    }
}

class SiblingTest : public ::testing::Test {
protected:
    SiblingTest()
        : tw({{"scenes/main.json", R"({"objects": [
            {"name": "A"},
            {"name": "B"},
            {"name": "P", "children": [{"name": "c0"}, {"name": "c1"}, {"name": "c2"}, {"name": "c3"}]}
        ]})"}}) {
        tw.Start();
    }

    SceneObject& at(std::string_view path) { return *tw->FindObject(path); }
    static std::string ChildNames(const SceneObject& parent) {
        std::string names;
        for (const auto& child : parent.Children()) names += (names.empty() ? "" : " ") + child->GetName();
        return names;
    }

    TestWorld tw;
};

TEST_F(SiblingTest, SiblingIndexMovesOneChildAndShiftsTheOthers) {
    struct Case {
        const char* child;
        std::size_t index;
        const char* order;
        std::size_t landsAt;
    };
    // The index counts places after the child has been taken out: c0 to 2 leaves c1 c2 c3 and goes
    // in before c3. An index past the end means last, so 99 lands at 3.
    const std::vector<Case> cases = {
        {"c3", 0, "c3 c0 c1 c2", 0},
        {"c0", 2, "c1 c2 c0 c3", 2},
        {"c1", 99, "c0 c2 c3 c1", 3},
        {"c2", 2, "c0 c1 c2 c3", 2},
    };
    SceneObject& parent = at("P");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.child << " to " << c.index);
        // Back to c0 c1 c2 c3.
        for (const char* name : {"c0", "c1", "c2", "c3"}) parent.Find(name)->SetAsLastSibling();
        ASSERT_EQ(ChildNames(parent), "c0 c1 c2 c3");
        SceneObject& moved = *parent.Find(c.child);
        moved.SetSiblingIndex(c.index);
        EXPECT_EQ(ChildNames(parent), c.order);
        EXPECT_EQ(moved.GetSiblingIndex(), c.landsAt);
        // The siblings that were not named in the call must also report their new places.
        for (std::size_t i = 0; i < parent.ChildCount(); ++i)
            EXPECT_EQ(parent.GetChild(i).GetSiblingIndex(), i);
    }

    // A new child goes last; roots are ordered the same way.
    at("B").SetParent(&parent);
    EXPECT_EQ(ChildNames(parent), "c0 c1 c2 c3 B");
    // P going to the front pushes A from 0 to 1; B is no longer a root by now.
    at("P").SetSiblingIndex(0);
    EXPECT_EQ(tw->ActiveScene()->Roots().front().get(), &parent);
    EXPECT_EQ(at("A").GetSiblingIndex(), 1u);
}

TEST(TransformTest, ChangeMarkRisesWhenTheWorldPoseMayHaveChanged) {
    // A reader notes the latest mark; a change of the object, of a parent, or a new parent shows as a
    // world mark above it; reading poses shows nothing.
    struct Case {
        const char* what;
        // This is a plain function pointer, so the lambdas below cannot capture and work on the
        // three objects they are handed.
        void (*change)(SceneObject& parent, SceneObject& child, SceneObject& other);
        bool marked;
    };
    const std::vector<Case> cases = {
        {"nothing but reads",
         [](SceneObject& p, SceneObject& c, SceneObject&) {
             (void)c.GetTransform().GetPosition();
             (void)p.GetTransform().LocalToWorld();
         },
         false},
        {"the child moved",
         [](SceneObject&, SceneObject& c, SceneObject&) {
             c.GetTransform().Translate({1, 0, 0});
         },
         true},
        {"the parent turned",
         [](SceneObject& p, SceneObject&, SceneObject&) {
             p.GetTransform().Rotate({0, 10, 0});
         },
         true},
        {"the parent scaled",
         [](SceneObject& p, SceneObject&, SceneObject&) { p.GetTransform().SetLocalScale(glm::vec3(2)); },
         true},
        {"a new parent, local pose kept",
         [](SceneObject&, SceneObject& c, SceneObject& o) { c.SetParent(&o, false); }, true},
        {"the child set to the pose it has",
         [](SceneObject&, SceneObject& c, SceneObject&) {
             // Storing equal values must not count as a change. SetPosition goes back through the
             // parent at (1, 0, 0): world (1, 1, 0) gives local (0, 1, 0) again, with nothing lost
             // to rounding.
             Transform& t = c.GetTransform();
             t.SetLocalPosition(t.GetLocalPosition());
             t.SetLocalRotation(t.GetLocalRotation());
             t.SetLocalScale(t.GetLocalScale());
             t.SetPosition(t.GetPosition());
         },
         false},
        {"an unrelated object moved",
         [](SceneObject&, SceneObject&, SceneObject& o) {
             // LatestMark belongs to the class, not to one object, so this move may raise it, but
             // the child's own world mark has to stay where it was.
             o.GetTransform().SetPosition({0, 5, 0});
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestWorld fresh({{"scenes/main.json", R"({"objects": [
            {"name": "P", "position": [1, 0, 0], "children": [{"name": "C", "position": [0, 1, 0]}]},
            {"name": "O", "position": [9, 0, 0]}
        ]})"}});
        fresh.Start();
        SceneObject& child = *fresh->FindObject("P/C");
        (void)child.GetTransform().WorldMark();
        // The child's mark is read before this, so a mark given out by that read is already within
        // the noted value and does not look like a change.
        const std::uint64_t noted = Transform::LatestMark();
        c.change(*fresh->FindObject("P"), child, *fresh->FindObject("O"));
        EXPECT_EQ(child.GetTransform().WorldMark() > noted, c.marked);
    }
}

}  // namespace
}  // namespace holdout::test
