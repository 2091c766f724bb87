/*
 * Checks that a tree copied with World::Instantiate refers to its own parts, while references to
 * objects outside the copied tree stay as they were. Two JSON templates refer into themselves by
 * path, the second also nesting the first, and the fixture gives them to a TestWorld with a small
 * scene and starts it before a test body runs. The tests compare the targets of a Probe's handles
 * by address, and read the Probe's static call log to see which objects ran. Effects of a
 * destruction are checked after a further Step.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/scene/Template.h"
#include "tests/support/Probe.h"
#include "tests/support/TestWorld.h"

namespace holdout::test {
namespace {

// A crate whose probe refers to its lid in every way level data can: object, component, list and listener.
constexpr const char* CrateTemplate = R"({"root": {
    "name": "Crate",
    "components": [{"class": "Probe", "Target": "Crate/Lid", "Peer": "Crate/Lid", "Targets": ["Crate/Lid", "Crate"],
                    "Fired": [{"target": "Crate/Lid", "class": "Probe", "method": "Ping"}]}],
    "children": [{"name": "Lid", "components": [{"class": "Probe"}]}]
}})";

// A stack holding a crate, referring into it.
constexpr const char* StackTemplate = R"({"root": {
    "name": "Stack",
    "components": [{"class": "Probe", "Target": "Stack/Inner/Lid", "Peer": "Stack/Inner",
                    "Targets": ["Stack/Inner", "Stack/Inner/Lid"],
                    "Fired": [{"target": "Stack/Inner/Lid", "class": "Probe", "method": "TakeInt", "argument": 5}]}],
    "children": [{"template": "Crate", "name": "Inner"}]
}})";

// Every reference of a crate's probe points at that same crate's lid (or at the crate itself).
void ExpectCrateRefersToItself(const SceneObject& crate) {
    ASSERT_EQ(crate.ChildCount(), 1u);
    const SceneObject& lid = crate.GetChild(0);
    const Probe* probe = crate.GetComponent<Probe>();
    const Probe* lidProbe = lid.GetComponent<Probe>();
    ASSERT_TRUE(probe && lidProbe);
    // Addresses are compared, not names: two copies have lids of the same name, so a reference
    // left on the wrong copy would otherwise pass.
    EXPECT_EQ(probe->Target.Get(), &lid);
    EXPECT_EQ(probe->Peer.Get(), lidProbe);
    ASSERT_EQ(probe->Targets.size(), 2u);
    EXPECT_EQ(probe->Targets[0].Get(), &lid);
    EXPECT_EQ(probe->Targets[1].Get(), &crate);
    ASSERT_EQ(probe->Fired.Listeners().size(), 1u);
    EXPECT_EQ(probe->Fired.Listeners()[0].target.Get(), lidProbe);
}

class TemplateCopyTest : public ProbeTest {
protected:
    // The scene places a crate and a stack from their templates, next to Holder, whose probe
    // refers both out of its own tree (Outside) and into it (Holder/Kid).
    TemplateCopyTest()
        : tw({{"scenes/main.json", R"({"objects": [
                  {"template": "Crate", "name": "C1", "position": [1, 0, 0]},
                  {"template": "Stack", "name": "S1"},
                  {"name": "Outside", "components": [{"class": "Probe"}]},
                  {"name": "Holder", "components": [{"class": "Probe", "Target": "Outside", "Peer": "Holder/Kid"}],
                   "children": [{"name": "Kid", "components": [{"class": "Probe"}]}]}
              ]})"},
              {"templates/Crate.json", CrateTemplate},
              {"templates/Stack.json", StackTemplate}}) {
        tw.Start();
    }

    World& world() { return tw.GetWorld(); }
    const Template& crate() { return tw.GetContent().GetTemplate("Crate"); }
    const Template& stack() { return tw.GetContent().GetTemplate("Stack"); }

    TestWorld tw;
};

// Both copies are made before the first check, so it would show if making the second disturbed the
// first or the template's own references.
TEST_F(TemplateCopyTest, CopiesReferToThemselvesAndStayIndependent) {
    SceneObject& a = world().Instantiate(crate());
    SceneObject& b = world().Instantiate(crate());
    {
        SCOPED_TRACE("first copy");
        ExpectCrateRefersToItself(a);
    }
    {
        SCOPED_TRACE("second copy");
        ExpectCrateRefersToItself(b);
    }
    {
        SCOPED_TRACE("the template itself");
        ExpectCrateRefersToItself(crate().Root());
    }

    // Raising one copy's event reaches that copy's lid only.
    a.GetChild(0).SetName("LidA");
    b.GetChild(0).SetName("LidB");
    a.GetComponent<Probe>()->Fired.Raise();
    EXPECT_EQ(Probe::Lines({"Ping"}), std::vector<std::string>{"LidA.Ping"});
    EXPECT_EQ(crate().Root().GetChild(0).GetName(), "Lid") << "renaming a copy renames the template";

    const Handle<SceneObject> lidB(b.GetChild(0));
    world().Destroy(a);
    tw.Step(1);
    EXPECT_TRUE(lidB);
    ExpectCrateRefersToItself(b);
}

TEST_F(TemplateCopyTest, NestedTemplatesReferIntoTheOuterCopy) {
    struct Case {
        const char* name;
        SceneObject* stack;
    };
    SceneObject& made = world().Instantiate(stack());
    // One loop serves a fresh copy, a stack loaded with the scene and the template's root. That
    // root is const; the cast lets it share the pointer type, and the loop just reads through it.
    const std::vector<Case> cases = {
        {"instantiated", &made},
        {"placed in the scene", world().FindObject("S1")},
        {"the template itself", const_cast<SceneObject*>(&stack().Root())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.stack, nullptr);
        SceneObject* inner = c.stack->Find("Inner");
        ASSERT_NE(inner, nullptr);
        ExpectCrateRefersToItself(*inner);
        SceneObject& lid = inner->GetChild(0);
        // The stack's own probe has to reach through Inner: the path Stack/Inner/Lid must end at
        // this copy's lid, two levels down, and Peer at the probe on Inner itself.
        const Probe& probe = *c.stack->GetComponent<Probe>();
        EXPECT_EQ(probe.Target.Get(), &lid);
        EXPECT_EQ(probe.Peer.Get(), inner->GetComponent<Probe>());
        ASSERT_EQ(probe.Targets.size(), 2u);
        EXPECT_EQ(probe.Targets[0].Get(), inner);
        EXPECT_EQ(probe.Targets[1].Get(), &lid);
        ASSERT_EQ(probe.Fired.Listeners().size(), 1u);
        EXPECT_EQ(probe.Fired.Listeners()[0].target.Get(), lid.GetComponent<Probe>());
    }
    SCOPED_TRACE("crate placed in the scene");
    ExpectCrateRefersToItself(*world().FindObject("C1"));
}

// The source here is a live object, not a template. Outside is not below Holder, so the copy keeps
// pointing at the same object; Kid is, so Peer must move to the copy's own Kid.
TEST_F(TemplateCopyTest, CopyOfALiveObjectKeepsReferencesToOutsideTheTree) {
    SceneObject& copy = world().Instantiate(*world().FindObject("Holder"));
    const Probe& probe = *copy.GetComponent<Probe>();
    EXPECT_EQ(probe.Target.Get(), world().FindObject("Outside"));
    EXPECT_EQ(probe.Peer.Get(), copy.GetChild(0).GetComponent<Probe>());
    EXPECT_NE(probe.Peer.Get(), &ProbeAt(world(), "Holder/Kid"));
}

TEST_F(TemplateCopyTest, CopyPlacedInWorldSpaceHasItsPoseBeforeItsCreationHooks) {
    SceneObject& parent = world().CreateObject("Parent");
    parent.GetTransform().SetLocalPosition({10, 0, 0});
    parent.GetTransform().SetLocalEulerAngles({0, 90, 0});
    parent.GetTransform().SetLocalScale(glm::vec3(2));
    // Starting values that cannot pass if the hook does not run: (0, 0, 0) is about 3.7 away from
    // (1, 2, 3), and the identity has a dot of about 0.92 with a yaw of 45.
    glm::vec3 seenPosition(0);
    glm::quat seenRotation(1, 0, 0, 0);
    // The hook is bound to the name Crate, so the probe on Lid does not overwrite what was seen.
    Probe::On("Crate", "OnCreate", [&](Probe& p) {
        seenPosition = p.GetTransform().GetPosition();
        seenRotation = p.GetTransform().GetRotation();
    });
    const glm::vec3 position(1, 2, 3);
    const glm::quat rotation = Transform::QuatFromEuler({0, 45, 0});
    // Position and rotation are meant in world space. Taken as local to the parent, (1, 2, 3)
    // would double to (2, 4, 6), turn with the yaw of 90 to (6, 4, -2) and end at (16, 4, -2).
    SceneObject& copy = world().Instantiate(crate(), position, rotation, &parent);

    EXPECT_EQ(copy.GetParent(), &parent);
    for (const glm::vec3& p : {seenPosition, copy.GetTransform().GetPosition()}) {
        EXPECT_NEAR(glm::distance(p, position), 0.0f, 1e-4f);
    }
    for (const glm::quat& r : {seenRotation, copy.GetTransform().GetRotation()}) {
        // A quaternion and its negative are the same rotation but have a dot of -1, hence the
        // absolute value.
        EXPECT_NEAR(std::abs(glm::dot(r, rotation)), 1.0f, 1e-5f);
    }
}

TEST_F(TemplateCopyTest, PartsOfACopyOutliveTheRestOfIt) {
    // A part moved out of a copy, with a component added to it later, lives on and works after the rest
    // of the copy is destroyed, and goes with its own destruction.
    SceneObject& copy = world().Instantiate(stack());
    SceneObject& lid = *copy.Find("Inner/Lid");
    // As a root the lid is no longer below the copy, so destroying the copy must leave it alone.
    lid.SetParent(nullptr);
    lid.AddComponent<Probe>();
    const Handle<SceneObject> copyHandle(copy);
    const Handle<SceneObject> innerHandle(copy.Find("Inner"));
    const Handle<Probe> innerProbe(copy.Find("Inner")->GetComponent<Probe>());
    const Handle<SceneObject> lidHandle(lid);
    const Handle<Probe> lidProbe(lid.GetComponent<Probe>());

    world().Destroy(copy);
    tw.Step(1);
    EXPECT_FALSE(copyHandle);
    EXPECT_FALSE(innerHandle);
    EXPECT_FALSE(innerProbe);
    ASSERT_TRUE(lidHandle);
    ASSERT_TRUE(lidProbe);
    ASSERT_EQ(lid.Components().size(), 2u);
    lid.SetName("Kept");
    // Clearing the log after the rename makes the count cover a single step: two probes on the
    // object with one OnFrame each give 2.
    Probe::Reset();
    tw.Step(1);
    EXPECT_EQ(Probe::Count("Kept", "OnFrame"), 2);

    world().Destroy(lid);
    tw.Step(1);
    EXPECT_FALSE(lidHandle);
    EXPECT_FALSE(lidProbe);
    EXPECT_EQ(Probe::Count("Kept", "OnDestroy"), 2);
}

}  // namespace
}  // namespace holdout::test
