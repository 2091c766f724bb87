// Reading good level data: every field type, references, listeners, object keys and templates.

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/DataAsset.h"
#include "platform/core/Event.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/scene/Content.h"
#include "platform/scene/LoadError.h"
#include "platform/scene/Template.h"
#include "tests/support/Probe.h"
#include "tests/support/TestWorld.h"

namespace holdout {
namespace {

using test::ComponentAt;
using test::ObjectAt;
using test::TestWorld;
using ::testing::ElementsAre;

enum class LevelMood : int { Calm, Alert, Panic };

// Carries a plain number and a template reference, so that a test can follow a chain from a
// component to an asset and on to a template.
class LevelStats : public DataAsset {
public:
    int Damage = 0;
    TemplateRef Prefab;
};

// Writes down each call it gets as text, in the order of arrival. One comparison of the list then
// shows which method ran, with which argument and when.
class LevelReceiver : public Component {
public:
    void Ping() { Heard.push_back("Ping()"); }
    void TakeInt(int value) { Heard.push_back(fmt::format("TakeInt({})", value)); }
    // fmt writes a whole float without a decimal point, so 2.0f is heard as "TakeFloat(2)" and
    // 1.5f as "TakeFloat(1.5)".
    void TakeFloat(float value) { Heard.push_back(fmt::format("TakeFloat({})", value)); }
    void TakeBool(bool value) { Heard.push_back(fmt::format("TakeBool({})", value)); }
    void TakeString(const std::string& value) { Heard.push_back("TakeString(" + value + ")"); }

    std::vector<std::string> Heard;
};

// Has fields of many kinds for level data to fill. A value expected by a test must differ from the
// default given here, or the test would pass even if the reader skipped the key.
class LevelProbe : public Component {
public:
    int Count = 0;
    float Speed = 0.0f;
    bool Armed = false;
    std::string Label;
    glm::vec2 Aim{0.0f};
    glm::vec3 Offset{0.0f};
    glm::vec4 Weights{0.0f};
    // Transparent by default, so that a colour of three numbers shows it sets the alpha too.
    Color Tint{0.0f, 0.0f, 0.0f, 0.0f};
    LevelMood Mood = LevelMood::Calm;
    // Starts with one entry so that an empty list in the data, which must clear it, differs from a
    // list the data never mentions.
    std::vector<int> Counts{9};
    std::vector<std::string> Names;
    std::vector<glm::vec3> Points;
    Handle<SceneObject> Target;
    std::vector<Handle<SceneObject>> Targets;
    Handle<LevelReceiver> Receiver;
    TemplateRef Prefab;
    AssetRef<LevelStats> Stats;
    PlainEvent OnFire;
    IntEvent OnCount;
    FloatEvent OnSpeed;
};

// Makes the three classes known to the registry under the names the JSON uses. The work sits in
// the initialiser of a static local, so it runs on the first call only, however many tests call
// this.
void RegisterLevelReaderClasses() {
    static const bool registered = [] {
        Registry& registry = Registry::Get();
        registry.Add<LevelStats>("LevelReaderStats")
            .Field<&LevelStats::Damage>("Damage")
            .Field<&LevelStats::Prefab>("Prefab");
        // Listener names are what an event entry in the level data gives as its "method", while
        // "LevelReaderReceiver" is what it gives as its "class".
        registry.Add<LevelReceiver>("LevelReaderReceiver")
            .Listener<&LevelReceiver::Ping>("Ping")
            .Listener<&LevelReceiver::TakeInt>("TakeInt")
            .Listener<&LevelReceiver::TakeFloat>("TakeFloat")
            .Listener<&LevelReceiver::TakeBool>("TakeBool")
            .Listener<&LevelReceiver::TakeString>("TakeString");
        // Each string is the JSON key that fills the field. A new field on the probe stays out of
        // reach of level data until it is added to this chain.
        registry.Add<LevelProbe>("LevelReaderProbe")
            .Field<&LevelProbe::Count>("Count")
            .Field<&LevelProbe::Speed>("Speed")
            .Field<&LevelProbe::Armed>("Armed")
            .Field<&LevelProbe::Label>("Label")
            .Field<&LevelProbe::Aim>("Aim")
            .Field<&LevelProbe::Offset>("Offset")
            .Field<&LevelProbe::Weights>("Weights")
            .Field<&LevelProbe::Tint>("Tint")
            .Field<&LevelProbe::Mood>("Mood")
            .Field<&LevelProbe::Counts>("Counts")
            .Field<&LevelProbe::Names>("Names")
            .Field<&LevelProbe::Points>("Points")
            .Field<&LevelProbe::Target>("Target")
            .Field<&LevelProbe::Targets>("Targets")
            .Field<&LevelProbe::Receiver>("Receiver")
            .Field<&LevelProbe::Prefab>("Prefab")
            .Field<&LevelProbe::Stats>("Stats")
            .Field<&LevelProbe::OnFire>("OnFire")
            .Field<&LevelProbe::OnCount>("OnCount")
            .Field<&LevelProbe::OnSpeed>("OnSpeed");
        return true;
    }();
    (void)registered;
}

// Compares one axis at a time, so a failure shows which one is off. The tolerance of 0.0001 allows
// for rounding in angles and scales.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Throws, failing the test, when the object has no probe.
const LevelProbe& ProbeOf(const SceneObject& object) {
    // Takes the object itself rather than a world and a path, which lets it serve the root objects
    // of templates as well as their children.
    if (const LevelProbe* probe = object.GetComponent<LevelProbe>()) return *probe;
    throw std::runtime_error(object.GetName() + " has no LevelReaderProbe");
}

class LevelReader : public ::testing::Test {
protected:
    // Runs before each test, because the "class" names in the JSON can be looked up only once they
    // are registered.
    void SetUp() override { RegisterLevelReaderClasses(); }
};

// Runs a table of cases, each putting one snippet of JSON into a probe of its own world, so no
// value can carry over from one case to the next.
TEST_F(LevelReader, ReadsEveryValueType) {
    struct Case {
        const char* name;
        const char* fields;  // members of a LevelReaderProbe component
        std::function<void(const LevelProbe&)> check;
    };
    // The fractions used here, such as 2.5 and 0.125, have exact binary forms, so the checks can
    // compare floats with plain equality.
    const Case cases[] = {
        {"int", R"("Count": -7)", [](const LevelProbe& p) { EXPECT_EQ(p.Count, -7); }},
        {"float", R"("Speed": 2.5)", [](const LevelProbe& p) { EXPECT_EQ(p.Speed, 2.5f); }},
        {"float written as an integer", R"("Speed": 3)",
         [](const LevelProbe& p) { EXPECT_EQ(p.Speed, 3.0f); }},
        {"bool", R"("Armed": true)", [](const LevelProbe& p) { EXPECT_TRUE(p.Armed); }},
        {"string", R"("Label": "front gate")", [](const LevelProbe& p) { EXPECT_EQ(p.Label, "front gate"); }},
        {"vec2", R"("Aim": [1, -2.5])",
         [](const LevelProbe& p) { EXPECT_EQ(p.Aim, glm::vec2(1.0f, -2.5f)); }},
        {"vec3", R"("Offset": [1, 2, 3.5])",
         [](const LevelProbe& p) { EXPECT_EQ(p.Offset, glm::vec3(1.0f, 2.0f, 3.5f)); }},
        {"vec4", R"("Weights": [1, 2, 3, 4])",
         [](const LevelProbe& p) { EXPECT_EQ(p.Weights, glm::vec4(1.0f, 2.0f, 3.0f, 4.0f)); }},
        {"colour of three numbers is opaque", R"("Tint": [0.25, 0.5, 0.75])",
         [](const LevelProbe& p) {
             // The extra parentheses keep the preprocessor from splitting the braces at their
             // commas into several macro arguments.
             EXPECT_EQ(p.Tint, (Color{0.25f, 0.5f, 0.75f, 1.0f}));
         }},
        {"colour of four numbers", R"("Tint": [0.25, 0.5, 0.75, 0.125])",
         [](const LevelProbe& p) {
             EXPECT_EQ(p.Tint, (Color{0.25f, 0.5f, 0.75f, 0.125f}));
         }},
        {"enum as its int", R"("Mood": 2)", [](const LevelProbe& p) { EXPECT_EQ(p.Mood, LevelMood::Panic); }},
        {"list of int", R"("Counts": [4, 5, 6])",
         [](const LevelProbe& p) { EXPECT_THAT(p.Counts, ElementsAre(4, 5, 6)); }},
        {"empty list replaces the default", R"("Counts": [])",
         [](const LevelProbe& p) { EXPECT_TRUE(p.Counts.empty()); }},
        {"list of string", R"("Names": ["a", "b"])",
         [](const LevelProbe& p) { EXPECT_THAT(p.Names, ElementsAre("a", "b")); }},
        {"list of vec3", R"("Points": [[1, 2, 3], [4, 5, 6]])",
         [](const LevelProbe& p) {
             EXPECT_THAT(p.Points, ElementsAre(glm::vec3(1.0f, 2.0f, 3.0f), glm::vec3(4.0f, 5.0f, 6.0f)));
         }},
        {"enabled", R"("enabled": false, "Count": 1)",
         [](const LevelProbe& p) {
             // "enabled" is not among the fields registered for the probe, yet it is accepted
             // beside them. Count shows that a disabled component still gets its other values.
             EXPECT_FALSE(p.IsEnabled());
             EXPECT_EQ(p.Count, 1);
         }},
    };
    for (const Case& c : cases) {
        // Adds the case name to any failure below, since all cases share the same lines.
        SCOPED_TRACE(c.name);
        // In a format string a doubled brace stands for one brace and the lone pair takes the
        // fields. The first case gives a component of {"class": "LevelReaderProbe", "Count": -7}.
        const std::string scene = fmt::format(
            R"({{"objects": [{{"name": "Probe", "components": [{{"class": "LevelReaderProbe", {}}}]}}]}})",
            c.fields);
        TestWorld world({{"scenes/main.json", scene}});
        world.Start();
        c.check(ComponentAt<LevelProbe>(world.GetWorld(), "Probe"));
    }
}

// The probe comes first in the file and names objects that are listed after it, so a reference
// must not depend on its target having been read already. The scene also holds both styles of
// comment, which the reader has to skip.
TEST_F(LevelReader, ResolvesReferencesFromTheTopOfTheFile) {
    TestWorld world({
        {"scenes/main.json", R"(
            // References name objects by their path from the scene's top level.
            {"objects": [
                {"name": "Probe", "components": [{
                    "class": "LevelReaderProbe",
                    "Target": "Gate/Hinge", /* a child, by its path */
                    "Targets": ["Gate", null, "Gate/Hinge"],
                    "Receiver": "Gate",
                    "Prefab": "Crate",
                    "Stats": "Heavy"
                }]},
                {"name": "Gate",
                 "components": [{"class": "LevelReaderProbe"}, {"class": "LevelReaderReceiver"},
                                {"class": "LevelReaderReceiver"}],
                 "children": [{"name": "Hinge"}]},
                {"name": "Empty", "components": [{"class": "LevelReaderProbe",
                    "Target": null, "Receiver": null, "Prefab": null, "Stats": null}]}
            ]})"},
        {"templates/Crate.json", R"({"root": {"name": "Crate"}})"},
        {"assets/Heavy.json", R"({"class": "LevelReaderStats", "Damage": 12, "Prefab": "Crate"})"},
    });
    world.Start();
    const Content& content = world.GetContent();
    const SceneObject& gate = ObjectAt(world.GetWorld(), "Gate");
    const SceneObject& hinge = ObjectAt(world.GetWorld(), "Gate/Hinge");

    const LevelProbe& probe = ComponentAt<LevelProbe>(world.GetWorld(), "Probe");
    // References are compared by address. An equal name on some other object would not be enough.
    EXPECT_EQ(probe.Target.Get(), &hinge);
    // Stops here on a wrong size, because the lines below index the list. The null must keep its
    // place: three entries in the file give three handles, with the middle one empty.
    ASSERT_EQ(probe.Targets.size(), 3u);
    EXPECT_EQ(probe.Targets[0].Get(), &gate);
    EXPECT_FALSE(probe.Targets[1]);
    EXPECT_EQ(probe.Targets[2].Get(), &hinge);
    // The first component of the field's class, skipping components of other classes.
    EXPECT_EQ(probe.Receiver.Get(), gate.Components()[1].get());
    // The reference leads to the same template object that Content hands out by name, not to a
    // second copy.
    EXPECT_EQ(probe.Prefab.Get(), &content.GetTemplate("Crate"));
    // Ends the test on a mismatch, since the following lines look through this reference.
    ASSERT_EQ(probe.Stats.Get(), &content.GetAsset("Heavy"));
    EXPECT_EQ(probe.Stats->AssetName(), "Heavy");
    EXPECT_EQ(probe.Stats->Damage, 12);
    // The asset's own reference is resolved too, and it meets the probe's Prefab at the same
    // template.
    EXPECT_EQ(probe.Stats->Prefab.Get(), &content.GetTemplate("Crate"));

    // An explicit null is valid for each of these four kinds of reference and leaves it empty.
    const LevelProbe& empty = ComponentAt<LevelProbe>(world.GetWorld(), "Empty");
    EXPECT_FALSE(empty.Target);
    EXPECT_FALSE(empty.Receiver);
    EXPECT_FALSE(empty.Prefab);
    EXPECT_FALSE(empty.Stats);
}

// An entry without an "argument" passes on the value the event was raised with. An entry with one
// passes that constant instead, whose type then has to suit the method rather than the event.
TEST_F(LevelReader, WiresListenersWithAndWithoutConstants) {
    TestWorld world({{"scenes/main.json", R"({"objects": [
        {"name": "Caller", "components": [{"class": "LevelReaderProbe",
            "OnCount": [
                {"target": "Ear", "class": "LevelReaderReceiver", "method": "TakeInt"},
                {"target": "Ear", "class": "LevelReaderReceiver", "method": "TakeInt", "argument": 5},
                {"target": "Ear", "class": "LevelReaderReceiver", "method": "Ping"},
                {"target": "Ear", "class": "LevelReaderReceiver", "method": "TakeString", "argument": "five"}
            ],
            "OnFire": [
                {"target": "Ear", "class": "LevelReaderReceiver", "method": "TakeFloat", "argument": 2},
                {"target": "Ear", "class": "LevelReaderReceiver", "method": "TakeBool", "argument": true}
            ],
            "OnSpeed": [{"target": "Ear", "class": "LevelReaderReceiver", "method": "TakeFloat"}]
        }]},
        {"name": "Ear", "components": [{"class": "LevelReaderReceiver"}]}
    ]})"}});
    world.Start();
    const LevelProbe& caller = ComponentAt<LevelProbe>(world.GetWorld(), "Caller");
    const auto* ear = ObjectAt(world.GetWorld(), "Ear").GetComponent<LevelReceiver>();
    // The list is read through this pointer below, so a missing receiver has to end the test here.
    ASSERT_NE(ear, nullptr);

    // Runs the four entries in file order: the first TakeInt hears the raised 3, the second its
    // constant 5, Ping takes nothing, and TakeString hears "five" although the event carries an
    // int.
    caller.OnCount.Raise(3);
    // This event carries no value, so both listeners depend on their constants. The integer 2 in
    // the file is accepted for a float parameter.
    caller.OnFire.Raise();
    caller.OnSpeed.Raise(1.5f);
    // One list covers all three events, so it checks the order within each event as well as the
    // arguments.
    EXPECT_THAT(ear->Heard, ElementsAre("TakeInt(3)", "TakeInt(5)", "Ping()", "TakeString(five)",
                                        "TakeFloat(2)", "TakeBool(true)", "TakeFloat(1.5)"));
}

// The first object sets many keys and the second is an empty pair of braces, which shows the
// default for each key left out.
TEST_F(LevelReader, ReadsObjectKeys) {
    TestWorld world({{"scenes/main.json", R"({"objects": [
        {"name": "Post", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 3, 4],
         "tag": "Cover", "layer": 31, "active": false, "children": [{"name": "Lamp"}]},
        {}
    ]})"}});
    world.Start();
    const SceneObject& post = ObjectAt(world.GetWorld(), "Post");
    ExpectNear(post.GetTransform().GetLocalPosition(), {1.0f, 2.0f, 3.0f});
    ExpectNear(post.GetTransform().GetLocalEulerAngles(), {0.0f, 90.0f, 0.0f});
    ExpectNear(post.GetTransform().GetLocalScale(), {2.0f, 3.0f, 4.0f});
    EXPECT_EQ(post.GetTagName(), "Cover");
    EXPECT_EQ(post.GetLayer(), 31);
    EXPECT_FALSE(post.IsActiveSelf());
    const SceneObject& lamp = ObjectAt(world.GetWorld(), "Post/Lamp");
    // The lamp's own flag stays on. It counts as inactive in the hierarchy only because its
    // parent, Post, is switched off.
    EXPECT_TRUE(lamp.IsActiveSelf());
    EXPECT_FALSE(lamp.IsActiveInHierarchy());

    // An object without a name can be found as "Object".
    const SceneObject& plain = ObjectAt(world.GetWorld(), "Object");
    EXPECT_EQ(plain.GetTag(), Tags::Untagged);
    EXPECT_EQ(plain.GetLayer(), 0);
    EXPECT_TRUE(plain.IsActiveSelf());
    // The default scale is one on each axis, not zero, so an object that gives no scale keeps its
    // size.
    ExpectNear(plain.GetTransform().GetLocalScale(), {1.0f, 1.0f, 1.0f});
}

// Crate is used directly under a new name, directly without changes, and inside Pallet as Load.
// Its own reference is written as "Crate/Lid", a path that starts at the template's root and so
// has to work in copies that are no longer called Crate.
TEST_F(LevelReader, NestedTemplatesTakeTheirOverrides) {
    TestWorld world({
        {"templates/Crate.json", R"({"root": {
            "name": "Crate", "tag": "Prop", "layer": 3, "position": [5, 5, 5],
            "components": [{"class": "LevelReaderProbe", "Count": 4, "Receiver": "Crate/Lid"}],
            "children": [{"name": "Lid", "components": [{"class": "LevelReaderReceiver"}]}]
        }})"},
        {"templates/Pallet.json",
         R"({"root": {"name": "Pallet", "children": [{"template": "Crate", "name": "Load"}]}})"},
        {"scenes/main.json", R"({"objects": [
            {"template": "Crate", "name": "Big", "position": [1, 2, 3], "rotation": [0, 0, 90], "scale": [2, 2, 2],
             "active": false},
            {"template": "Crate"},
            {"template": "Pallet"},
            {"name": "Watcher", "components": [{"class": "LevelReaderProbe", "Target": "Big/Lid",
                                                "Receiver": "Pallet/Load/Lid"}]}
        ]})"},
    });
    world.Start();
    const SceneObject& big = ObjectAt(world.GetWorld(), "Big");
    // The position given where the template is used replaces the template's own and is not added
    // to it: 5, 5, 5 becomes 1, 2, 3 and not 6, 7, 8.
    ExpectNear(big.GetTransform().GetLocalPosition(), {1.0f, 2.0f, 3.0f});
    ExpectNear(big.GetTransform().GetLocalEulerAngles(), {0.0f, 0.0f, 90.0f});
    ExpectNear(big.GetTransform().GetLocalScale(), {2.0f, 2.0f, 2.0f});
    EXPECT_FALSE(big.IsActiveSelf());
    // Tag, layer and components are not mentioned where Big is placed, so they come through from
    // the template unchanged.
    EXPECT_EQ(big.GetTagName(), "Prop");
    EXPECT_EQ(big.GetLayer(), 3);
    EXPECT_EQ(ProbeOf(big).Count, 4);

    // A use without overrides keeps the template's name and position. It is also still active, so
    // switching Big off did not reach the template or its other copies.
    const SceneObject& plain = ObjectAt(world.GetWorld(), "Crate");
    ExpectNear(plain.GetTransform().GetLocalPosition(), {5.0f, 5.0f, 5.0f});
    EXPECT_TRUE(plain.IsActiveSelf());

    // References inside a template point into each copy; references into a copy use its new name.
    for (const char* crate : {"Big", "Crate", "Pallet/Load"}) {
        SCOPED_TRACE(crate);
        const SceneObject& lid = ObjectAt(world.GetWorld(), std::string(crate) + "/Lid");
        // Each copy's probe must find the lid beneath its own root. A reference copied as it
        // stands would leave all three pointing at one lid.
        EXPECT_EQ(ComponentAt<LevelProbe>(world.GetWorld(), crate).Receiver.Get(),
                  lid.GetComponent<LevelReceiver>());
    }
    // Seen from the scene, a copy goes by the name it was given there, so the path is "Big/Lid"
    // and not "Crate/Lid".
    const LevelProbe& watcher = ComponentAt<LevelProbe>(world.GetWorld(), "Watcher");
    EXPECT_EQ(watcher.Target.Get(), &ObjectAt(world.GetWorld(), "Big/Lid"));
    // This path crosses two levels of templates: Pallet comes from the scene, and Load is the
    // Crate that Pallet includes.
    EXPECT_EQ(watcher.Receiver.Get(),
              ObjectAt(world.GetWorld(), "Pallet/Load/Lid").GetComponent<LevelReceiver>());
}

// The reference is met while Spawner itself is still being read, so the reader must neither start
// over on the same file nor reject the loop.
TEST_F(LevelReader, TemplateMayReferToItself) {
    TestWorld world(
        {{"templates/Spawner.json",
          R"({"root": {"name": "Spawner", "components": [{"class": "LevelReaderProbe", "Prefab": "Spawner"}]}})"}});
    // No scene is supplied, so the content is loaded directly and the world is not started.
    const Content& content = world.GetContent();
    ASSERT_NO_THROW(content.LoadAll());
    const Template& spawner = content.GetTemplate("Spawner");
    EXPECT_EQ(ProbeOf(spawner.Root()).Prefab.Get(), &spawner);
}

// References (not inclusions) between templates and data assets may form loops; whichever file is read
// first, every reference ends up at the one loaded copy.
TEST_F(LevelReader, ReferenceLoopsLoadWhicheverFileIsReadFirst) {
    // Gun refers to GunStats, and GunStats refers back to Gun.
    const TestWorld::Files gun = {
        {"templates/Gun.json",
         R"({"root": {"name": "Gun", "components": [{"class": "LevelReaderProbe", "Stats": "GunStats"}]}})"},
        {"assets/GunStats.json", R"({"class": "LevelReaderStats", "Prefab": "Gun"})"},
    };
    // Follows the loop both ways and compares addresses, so a second copy of either file's content
    // would fail.
    const auto gunCheck = [](const Content& content) {
        const DataAsset& stats = content.GetAsset("GunStats");
        const Template& prefab = content.GetTemplate("Gun");
        EXPECT_EQ(ProbeOf(prefab.Root()).Stats.Get(), &stats);
        // The cast does not check the type. It holds because GunStats.json names LevelReaderStats
        // as its class.
        EXPECT_EQ(static_cast<const LevelStats&>(stats).Prefab.Get(), &prefab);
    };
    // Alpha refers to Beta, which includes a copy of Alpha.
    const TestWorld::Files alphaBeta = {
        {"templates/Alpha.json",
         R"({"root": {"name": "Alpha", "components": [{"class": "LevelReaderProbe", "Prefab": "Beta"}]}})"},
        {"templates/Beta.json", R"({"root": {"name": "Beta", "children": [{"template": "Alpha"}]}})"},
    };
    const auto alphaBetaCheck = [](const Content& content) {
        const Template& beta = content.GetTemplate("Beta");
        EXPECT_EQ(ProbeOf(content.GetTemplate("Alpha").Root()).Prefab.Get(), &beta);
        // Child 0 is the copy of Alpha inside Beta. Its reference must lead to the finished Beta
        // too, even when Beta was still being read as the copy was made.
        EXPECT_EQ(ProbeOf(beta.Root().GetChild(0)).Prefab.Get(), &beta);
    };
    struct Case {
        const char* name;
        // Refers to the file sets above without copying them, so they have to outlive the table.
        const TestWorld::Files& files;
        const char* first;  // what the start scene's probe refers to, so that it is read first
        std::function<void(const Content&)> check;
    };
    const Case cases[] = {
        {"template first", gun, R"("Prefab": "Gun")", gunCheck},
        {"data asset first", gun, R"("Stats": "GunStats")", gunCheck},
        {"includer first", alphaBeta, R"("Prefab": "Beta")", alphaBetaCheck},
        {"included first", alphaBeta, R"("Prefab": "Alpha")", alphaBetaCheck},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Works on a copy, because two cases share each set and each adds a start scene of its
        // own.
        TestWorld::Files files = c.files;
        files["scenes/main.json"] = fmt::format(
            R"({{"objects": [{{"components": [{{"class": "LevelReaderProbe", {}}}]}}]}})", c.first);
        TestWorld world(files);
        // Turns a load error into a failure of this case alone, so that the remaining orders still
        // run.
        try {
            world.GetContent().LoadAll();
        } catch (const LoadError& error) {
            ADD_FAILURE() << error.what();
            // Skips the check, since content that failed to load may lack what it looks up.
            continue;
        }
        c.check(world.GetContent());
    }
}

}  // namespace
}  // namespace holdout
