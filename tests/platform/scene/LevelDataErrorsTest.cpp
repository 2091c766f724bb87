// Bad level data: every load error names the file, the place in it and what was expected, and a load
// that fails leaves what was already running (or loaded) as it was.

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/DataAsset.h"
#include "platform/core/Event.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/scene/Content.h"
#include "platform/scene/LoadError.h"
#include "tests/support/TestWorld.h"

namespace holdout {
namespace {

using test::TestWorld;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Broken scenes, templates and build lists are fed to a TestWorld, and the tests check the
// LoadError that comes out or the state left behind. The component and asset classes exist to be
// named in JSON, so the fixture registers them before a test body loads anything. Listener, Probe
// and Scene nest JSON text, from one member up to a whole scene file. The table test checks one
// failure per row; the other two look at a running scene and at a data asset after a failed load.
class ErrorStats : public DataAsset {
public:
    // Lets an asset refer back to a template, which the last test uses to close a circle: Broken
    // names Shared and Shared names Broken.
    TemplateRef Prefab;
};

class ErrorProbe : public Component {
public:
    void Fire() {}
    // Takes an int while OnSpeed carries a float, so a listener entry for it needs a constant
    // argument in the JSON. Fire takes nothing and needs none.
    void SetCount(int count) { Count = count; }

    float Speed = 0.0f;
    int Count = 0;
    glm::vec3 Offset{0.0f};
    Handle<SceneObject> Target;
    TemplateRef Prefab;
    AssetRef<ErrorStats> Stats;
    FloatEvent OnSpeed;
};

void RegisterErrorClasses() {
    // SetUp calls this before each test, but the registry is shared between them, so the
    // function-local static makes the registration run once per process.
    static const bool registered = [] {
        Registry& registry = Registry::Get();
        // The JSON and the expected messages quote these names, so renaming a class, field or
        // listener means changing the rows that use it.
        registry.Add<ErrorStats>("LevelErrorStats").Field<&ErrorStats::Prefab>("Prefab");
        registry.Add<ErrorProbe>("LevelErrorProbe")
            .Field<&ErrorProbe::Speed>("Speed")
            .Field<&ErrorProbe::Count>("Count")
            .Field<&ErrorProbe::Offset>("Offset")
            .Field<&ErrorProbe::Target>("Target")
            .Field<&ErrorProbe::Prefab>("Prefab")
            .Field<&ErrorProbe::Stats>("Stats")
            .Field<&ErrorProbe::OnSpeed>("OnSpeed")
            .Listener<&ErrorProbe::Fire>("Fire")
            .Listener<&ErrorProbe::SetCount>("SetCount");
        return true;
    }();
    (void)registered;
}

// A one-scene build whose objects are given as JSON text.
TestWorld::Files Scene(const std::string& objects, TestWorld::Files more = {}) {
    // The text may hold several objects separated by commas. It adds no line breaks, which the
    // expected column numbers rely on. An entry for scenes/main.json in more is overwritten.
    more["scenes/main.json"] = "{\"objects\": [" + objects + "]}";
    return more;
}

// One object named A with one LevelErrorProbe, whose members are given as JSON text.
TestWorld::Files Probe(const std::string& members, TestWorld::Files more = {}) {
    // Doubled braces come out as single ones, and members goes in at the lone {}. Scene puts 13
    // characters in front and this text another 58, so members starts at column 72. In "Speed": 1,
    // "Speed": 2 the second key is 12 characters further on, at column 84, as the table expects.
    return Scene(
        fmt::format(R"({{"name": "A", "components": [{{"class": "LevelErrorProbe", {}}}]}})", members),
        std::move(more));
}

std::string Listener(const std::string& members) {
    // Makes one member to pass to Probe. It targets A, the object Probe creates, so target and
    // class resolve and the error comes from the method or argument under test.
    return fmt::format(R"("OnSpeed": [{{"target": "A", "class": "LevelErrorProbe", {}}}])", members);
}

class LevelDataErrors : public ::testing::Test {
protected:
    void SetUp() override { RegisterErrorClasses(); }
};

TEST_F(LevelDataErrors, NameTheFileThePlaceAndWhatWasExpected) {
    // One row is one broken build. The file and message are matched as substrings, so a row can
    // quote just the telling part, such as the first ten digits of a 400-digit number.
    struct Case {
        const char* name;
        TestWorld::Files files;
        const char* file;
        const char* place;  // exact
        const char* message;
    };
    // Errors in the JSON text are placed by line and column, counted from 1; data that parses but
    // does not fit is placed by a path with indexes from 0. So 1e999, too large for a double, gets
    // a column, while 1e39 fits a double but not a float and gets its field's path. In the nesting
    // row the outer object and array are levels 1 and 2 and end at column 13; 254 more brackets
    // reach level 256 at column 267, and column 268 is one too deep.
    const Case cases[] = {
        {"malformed JSON",
         {{"scenes/main.json", "{\"objects\": [\n  {\"name\": \"A\",}\n]}"}},
         "scenes/main.json",
         "line 2, column 16",
         "malformed JSON"},
        {"unknown component class, near miss", Scene(R"({"components": [{"class": "LevelErrorProbr"}]})"),
         "scenes/main.json", "/objects/0/components/0/class",
         R"(unknown component class "LevelErrorProbr" (did you mean "LevelErrorProbe"?))"},
        {"unknown field", Probe(R"("Sped": 1)"), "scenes/main.json", "/objects/0/components/0/Sped",
         R"(LevelErrorProbe has no field "Sped" (did you mean "Speed"?))"},
        {"string for a float, deep in the tree",
         Scene(R"({"children": [{}, {"components": [{"class": "LevelErrorProbe", "Speed": "fast"}]}]})"),
         "scenes/main.json", "/objects/0/children/1/components/0/Speed", "expected a number, got a string"},
        {"float for an int", Probe(R"("Count": 1.5)"), "scenes/main.json", "/objects/0/components/0/Count",
         "expected an integer, got a number"},
        {"vec3 of two numbers", Probe(R"("Offset": [1, 2])"), "scenes/main.json",
         "/objects/0/components/0/Offset", "expected a vec3 [x, y, z]"},
        {"reference to a missing object", Probe(R"("Target": "Nobody")"), "scenes/main.json",
         "/objects/0/components/0/Target", R"(no object at the path "Nobody")"},
        {"listener naming an unknown method", Probe(Listener(R"("method": "Fier")")), "scenes/main.json",
         "/objects/0/components/0/OnSpeed/0/method",
         R"(LevelErrorProbe has no listener method "Fier" (did you mean "Fire"?))"},
        {"listener constant of the wrong JSON type",
         Probe(Listener(R"("method": "SetCount", "argument": "5")")), "scenes/main.json",
         "/objects/0/components/0/OnSpeed/0/argument", "expected an integer, got a string"},
        {"int listener on a float event without a constant", Probe(Listener(R"("method": "SetCount")")),
         "scenes/main.json", "/objects/0/components/0/OnSpeed/0/method",
         "int but the event carries a float; give the listener an \"argument\""},
        {"template that includes itself",
         {{"templates/Loop.json", R"({"root": {"name": "Loop", "children": [{"template": "Loop"}]}})"}},
         "templates/Loop.json",
         "/root/children/0/template",
         "the template includes itself: Loop -> Loop"},
        {"template that includes itself through another",
         {{"templates/Ping.json", R"({"root": {"children": [{"template": "Pong"}]}})"},
          {"templates/Pong.json", R"({"root": {"children": [{}, {"template": "Ping"}]}})"}},
         "templates/Pong.json",
         "/root/children/1/template",
         "the template includes itself: Ping -> Pong -> Ping"},
        {"build list naming a missing file",
         {{"build.json", R"({"scenes": ["scenes/main.json", "scenes/gone.json"]})"},
          {"scenes/main.json", R"({"objects": []})"}},
         "build.json",
         "/scenes/1",
         R"(no such scene file: "scenes/gone.json")"},
        {"unknown key on an object", Scene(R"({"name": "A", "postion": [0, 0, 0]})"), "scenes/main.json",
         "/objects/0/postion", R"(unknown entry "postion" (did you mean "position"?))"},
        {"layer out of range", Scene(R"({}, {"layer": 32})"), "scenes/main.json", "/objects/1/layer",
         "expected a physics layer from 0 to 31, got 32"},
        {"missing template in an object", Scene(R"({"template": "Nope"})"), "scenes/main.json",
         "/objects/0/template", R"(no template named "Nope" (expected the file templates/Nope.json))"},
        {"missing template in a field", Probe(R"("Prefab": "Nope")"), "scenes/main.json",
         "/objects/0/components/0/Prefab", R"(no template named "Nope")"},
        {"ambiguous path", Scene(R"({"name": "Twin"}, {"name": "Twin"},
                                  {"components": [{"class": "LevelErrorProbe", "Target": "Twin"}]})"),
         "scenes/main.json", "/objects/2/components/0/Target",
         R"(the path "Twin" is ambiguous: two objects are named "Twin")"},
        // What the JSON itself holds that no reader could use.
        {"number too large for a double", Probe(R"("Speed": 1e999)"), "scenes/main.json", "line 1, column 81",
         "the number 1e999 is too large"},
        {"integer of 400 digits in a template",
         {{"templates/Crate.json", R"({"root": {"components": [{"class": "LevelErrorProbe", "Count": )" +
                                       std::string(400, '9') + "}]}}"}},
         "templates/Crate.json",
         "line 1, column 64",
         "the number 9999999999"},
        {"number beyond a float", Probe(R"("Speed": 1e39)"), "scenes/main.json",
         "/objects/0/components/0/Speed", "expected a number within the range of a float"},
        {"entry given twice", Probe(R"("Speed": 1, "Speed": 2)"), "scenes/main.json", "line 1, column 84",
         R"(a second entry "Speed" in one object (the first is at line 1, column 72))"},
        {"entry given twice, spelt with an escape", Probe(R"("Speed": 1, "Speed": 2)"), "scenes/main.json",
         "line 1, column 84", R"(a second entry "Speed")"},
        {"nesting too deep",
         {{"scenes/main.json", "{\"objects\": [" + std::string(300, '[') + std::string(300, ']') + "]}"}},
         "scenes/main.json",
         "line 1, column 268",
         "nested deeper than 256 levels"},
        {"build list leaving the data directory",
         {{"build.json", R"({"scenes": ["scenes/main.json", "scenes/../../main.json"]})"},
          {"scenes/main.json", R"({"objects": []})"}},
         "build.json",
         "/scenes/1",
         R"(the scene file "scenes/../../main.json" lies outside the data directory)"},
        {"build list naming an absolute path",
         {{"build.json", R"({"scenes": ["/scenes/main.json"]})"}, {"scenes/main.json", R"({"objects": []})"}},
         "build.json",
         "/scenes/0",
         "lies outside the data directory"},
        {"bad field in a template",
         {{"templates/Crate.json",
           R"({"root": {"components": [{"class": "LevelErrorProbe", "Count": "x"}]}})"}},
         "templates/Crate.json",
         "/root/components/0/Count",
         "expected an integer, got a string"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<LoadError> errors;
        try {
            TestWorld world(c.files);
            world.GetContent().LoadAll();
        } catch (const LoadError& error) {
            errors.push_back(error);
        }
        // A row that loads without error is reported and skipped. An ASSERT would leave the whole
        // test and hide the rows after it, and front() below needs an element.
        if (errors.size() != 1) {
            ADD_FAILURE() << "expected one load error, got " << errors.size();
            continue;
        }
        const LoadError& error = errors.front();
        EXPECT_THAT(error.File(), HasSubstr(c.file));
        EXPECT_EQ(error.Place(), c.place);
        EXPECT_THAT(error.what(), StartsWith(error.File() + ": " + error.Place() + ": "));
        EXPECT_THAT(error.what(), HasSubstr(c.message));
    }
}

TEST_F(LevelDataErrors, FailedSceneLoadLeavesTheRunningSceneAsItWas) {
    // No LoadAll: the bad scene is read only when it is loaded.
    TestWorld world({
        {"scenes/a.json",
         R"({"objects": [{"name": "Keeper", "components": [{"class": "LevelErrorProbe"}]}]})"},
        {"scenes/b.json", R"({"objects": [{"name": "Newcomer"}, {"name": "Bad", "layer": -1}]})"},
    });
    world.Start(0);
    SceneObject* keeper = world->FindObject("Keeper");
    ASSERT_NE(keeper, nullptr);
    const Handle<SceneObject> kept(keeper);

    std::vector<std::string> logged;
    // The listener writes into a local vector, so it is removed straight after the step, ahead of
    // assertions that could return early. The text is copied because a string_view does not own
    // its characters.
    const int listener = Log::AddListener([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error) logged.emplace_back(text);
    });
    // True means the request was accepted, not that the scene is good: bad data makes no exception
    // here, and the failure shows up as one logged error by the end of the step.
    const bool requested = world->LoadScene(1);
    world.Step();
    Log::RemoveListener(listener);
    EXPECT_TRUE(requested);

    EXPECT_EQ(kept.Get(), keeper);
    EXPECT_EQ(world->FindObject("Keeper"), keeper);
    EXPECT_TRUE(keeper->GetComponent<ErrorProbe>()->IsRunning());
    // Newcomer is valid and stands before the bad object, so finding it would mean that part of
    // the new scene had been put into the world.
    EXPECT_EQ(world->FindObject("Newcomer"), nullptr);
    EXPECT_EQ(world->ActiveSceneIndex(), 0);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_THAT(logged[0], HasSubstr("scenes/b.json: /objects/1/layer: expected a physics layer"));

    // Loading it at once throws and leaves the running scene too.
    EXPECT_THROW(world->LoadSceneNow(1), LoadError);
    EXPECT_EQ(world->FindObject("Keeper"), keeper);
    EXPECT_EQ(world->ActiveSceneIndex(), 0);
}

// A data asset read while a template is being read may point at that template; when the template then
// fails, the asset must go with it rather than keep a pointer to a template that no longer exists.
TEST_F(LevelDataErrors, FailedTemplateTakesTheDataAssetsReadWithItAlong) {
    // The probe naming Shared stands before the one with the bad Speed, so that Shared is read
    // before the template fails. In the other order the test might prove nothing about the asset.
    TestWorld world({
        {"templates/Broken.json", R"({"root": {"components": [
            {"class": "LevelErrorProbe", "Stats": "Shared"},
            {"class": "LevelErrorProbe", "Speed": "fast"}
        ]}})"},
        {"assets/Shared.json", R"({"class": "LevelErrorStats", "Prefab": "Broken"})"},
    });
    const Content& content = world.GetContent();
    EXPECT_THROW(content.GetTemplate("Broken"), LoadError);
    // Shared has no mistake of its own. It throws because it is read afresh and reaches Broken
    // again; had the first read been kept, GetAsset would return it without an error.
    EXPECT_THROW(content.GetAsset("Shared"), LoadError);
}

}  // namespace
}  // namespace holdout
