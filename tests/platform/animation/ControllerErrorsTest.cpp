// Bad controller data: every load error names the file, the place in it and what was expected.

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/scene/Content.h"
#include "platform/scene/LoadError.h"
#include "tests/platform/animation/AnimationTestSupport.h"
#include "tests/support/TestWorld.h"

namespace holdout::test {
namespace {

using ::testing::HasSubstr;

// The pieces of a good controller, one of which each case replaces.
const char* const Params = R"([{"name": "Open", "type": "bool"}, {"name": "Speed", "type": "float"}])";
// The misspelt references in the cases are near misses of this clip's name, so that the loader has
// something to suggest: a state asking for "Rum" is answered with "Run".
const char* const Clips = R"([{"name": "Run", "length": 1}])";
// A state with no transitions, for the cases that break the parameters or the clips. Such a case
// must still define a clip called "Run", or this reference would be a mistake of its own.
const char* const States = R"([{"name": "Run", "clip": "Run"}])";

// Wraps one transition in the only state of the list, so its place is
// /layers/0/states/0/transitions/0 and the state can lead only to itself: "Run" is a valid target
// and "Rn" is not. The text goes in unchecked, so it can be as wrong as a case needs.
std::string Transition(const char* transition) {
    return std::string(R"([{"name": "Run", "clip": "Run", "transitions": [)") + transition + "]}]";
}
// Builds on Transition with a valid target, which leaves the condition as the only thing that can
// be wrong. The inner c_str() points into a temporary that lives until Transition has returned,
// and Transition copies the text into its result.
std::string Condition(const char* condition) {
    return Transition((std::string(R"({"to": "Run", "conditions": [)") + condition + "]}").c_str());
}
// Takes the place of Clips, not of States. The clip keeps the name "Run" that States refers to and
// lasts 1 second, so an event at 0.5 is within it and one at 1.5 is not.
std::string Events(const char* events) {
    return std::string(R"([{"name": "Run", "length": 1, "events": [)") + events + "]}]";
}

// Two files can be blamed. What is wrong within the controller itself is reported in
// animation/C.json. What depends on the object that holds the Animator, such as a method none of
// its components offers or a child it does not have, is reported in scenes/main.json at the
// component's Controller field.
TEST_F(AnimationTest, BadControllerDataNamesTheFileThePlaceAndWhatWasExpected) {
    struct Case {
        const char* name;
        // The full text of the controller file. The unknown key and malformed JSON cases write it
        // out themselves; the others assemble it from three pieces with Controller.
        std::string controller;
        // The file the error must blame, which need not be the one holding the mistake: an event
        // calling "Pnig" is written in C.json but blamed on the scene, and the message then
        // carries the event's own place.
        const char* file;
        // A path of keys and zero-based indices, such as /clips/0/curves/0/keys/1/time for the
        // second key. Errors met while reading the text itself give a line and a column instead:
        // in {"parameters": [,]} the stray comma is the 17th character.
        const char* place;
        // Looked up as a substring, so a case may give just the telling part of the message; the
        // file and the place are compared whole.
        const char* message;
    };
    // A case should break one rule only, since the exception ends the load and a second mistake
    // might be the one reported. The curve keys at 0.5 and then 0.2, for instance, are wrong in
    // their order alone: both times lie within the clip's length of 1.
    const Case cases[] = {
        {"a transition to a missing state",
         Controller(Params, Clips, Transition(R"({"to": "Rn", "exitTime": 1})").c_str()), "animation/C.json",
         "/layers/0/states/0/transitions/0/to",
         R"(no state named "Rn" in the layer "Base" (did you mean "Run"?))"},
        {"a condition on a missing parameter",
         Controller(Params, Clips, Condition(R"({"parameter": "Opn", "mode": "true"})").c_str()),
         "animation/C.json", "/layers/0/states/0/transitions/0/conditions/0/parameter",
         R"(no parameter named "Opn" (did you mean "Open"?))"},
        {"a bool condition without a mode",
         Controller(Params, Clips, Condition(R"({"parameter": "Open"})").c_str()), "animation/C.json",
         "/layers/0/states/0/transitions/0/conditions/0",
         R"(a condition on the bool "Open" needs a "mode": "true" or "false")"},
        {"a float condition with an int's mode",
         Controller(Params, Clips,
                    Condition(R"({"parameter": "Speed", "mode": "equals", "value": 1})").c_str()),
         "animation/C.json", "/layers/0/states/0/transitions/0/conditions/0/mode",
         R"(takes the mode "greater" or "less", not "equals")"},
        {"a transition that would be taken every frame",
         Controller(Params, Clips, Transition(R"({"to": "Run"})").c_str()), "animation/C.json",
         "/layers/0/states/0/transitions/0", "a transition needs conditions or an exit time"},
        {"a state's missing clip", Controller(Params, Clips, R"([{"name": "Run", "clip": "Rum"}])"),
         "animation/C.json", "/layers/0/states/0/clip", R"(no clip named "Rum" (did you mean "Run"?))"},
        {"an event past the clip's end",
         Controller(Params, Events(R"({"time": 1.5, "method": "Ping"})").c_str(), States), "animation/C.json",
         "/clips/0/events/0/time", "expected a time from 0 to the clip's length (1)"},
        {"an event naming a method no component of the object offers",
         Controller(Params, Events(R"({"time": 0.5, "method": "Pnig"})").c_str(), States), "scenes/main.json",
         "/objects/0/components/0/Controller",
         R"(Animator: the event at animation/C.json: /clips/0/events/0 calls "Pnig", which no component of "A" offers (did you mean "Ping"?))"},
        {"an event argument of the wrong type",
         Controller(Params, Events(R"({"time": 0.5, "method": "Count", "argument": "two"})").c_str(), States),
         "scenes/main.json", "/objects/0/components/0/Controller",
         "/clips/0/events/0: ClipEventLog.Count takes int, not string"},
        {"an event without the argument its method takes",
         Controller(Params, Events(R"({"time": 0.5, "method": "Say"})").c_str(), States), "scenes/main.json",
         "/objects/0/components/0/Controller", R"(Say takes string; give the event an "argument")"},
        {"a curve of an object the animator's object does not have",
         Controller(Params,
                    R"([{"name": "Run", "length": 1, "curves": [{"path": "Arm", "property": "position",
                          "keys": [{"time": 0, "value": [0, 0, 0]}]}]}])",
                    States),
         "scenes/main.json", "/objects/0/components/0/Controller",
         R"(the curve at animation/C.json: /clips/0/curves/0 animates "Arm", which is not an object under "A")"},
        {"curve keys out of order",
         Controller(Params, R"([{"name": "Run", "length": 1, "curves": [{"property": "rotation",
                          "keys": [{"time": 0.5, "value": [0, 0, 0]}, {"time": 0.2, "value": [0, 0, 0]}]}]}])",
                    States),
         "animation/C.json", "/clips/0/curves/0/keys/1/time", "expected keys in increasing time"},
        {"an unknown parameter type", Controller(R"([{"name": "Open", "type": "boolean"}])", Clips, States),
         "animation/C.json", "/parameters/0/type", R"(unknown parameter type "boolean")"},
        {"a default of the wrong type",
         Controller(R"([{"name": "Open", "type": "bool", "default": 1}])", Clips, States), "animation/C.json",
         "/parameters/0/default", "expected true or false, got an integer"},
        {"two parameters of one name",
         Controller(R"([{"name": "Open", "type": "bool"}, {"name": "Open", "type": "int"}])", Clips, States),
         "animation/C.json", "/parameters/1/name", R"(a second parameter named "Open")"},
        {"an unknown key", R"({"parameters": [], "layer": []})", "animation/C.json", "/layer",
         R"(unknown entry "layer" (did you mean "layers"?))"},
        {"a clip length that is not a number",
         Controller(Params, R"([{"name": "Run", "length": "1"}])", States), "animation/C.json",
         "/clips/0/length", "expected a number, got a string"},
        {"malformed JSON", "{\"parameters\": [,]}", "animation/C.json", "line 1, column 17",
         "malformed JSON"},
        // A frame would pass more loops of these than the game could fire events for.
        {"a clip length under a millisecond",
         Controller(Params, R"([{"name": "Run", "length": 1e-30, "loop": true}])", States),
         "animation/C.json", "/clips/0/length", "expected a clip length of at least 0.001 s, got 1e-30"},
        {"a state speed beyond 100",
         Controller(Params, Clips, R"([{"name": "Run", "clip": "Run", "speed": 1e30}])"), "animation/C.json",
         "/layers/0/states/0/speed", "expected a speed of at most 100"},
        {"a number too large for a double",
         Controller(Params, R"([{"name": "Run", "length": 1e999}])", States), "animation/C.json",
         "line 1, column 124", "the number 1e999 is too large"},
        {"an event argument beyond a float",
         Controller(Params, Events(R"({"time": 0.5, "method": "Ping", "argument": 1e39})").c_str(), States),
         "animation/C.json", "/clips/0/events/0/argument", "expected a number within the range of a float"},
    };
    for (const Case& c : cases) {
        // All the cases share one test, so this trace is what tells which of them failed.
        SCOPED_TRACE(c.name);
        try {
            // Expected to throw, so the next line is reached only when bad data was accepted.
            // ADD_FAILURE does not end the test, and the cases after it still run.
            Start(c.controller);
            ADD_FAILURE() << "loaded";
        } catch (const LoadError& error) {
            EXPECT_EQ(error.File(), c.file);
            EXPECT_EQ(error.Place(), c.place);
            EXPECT_THAT(error.what(), HasSubstr(c.message));
        }
    }
}

// The mistake here is in the scene, not in a controller: the reference names a controller whose
// file is missing, so the error points at the component's field and says which file would satisfy
// it.
TEST_F(AnimationTest, ControllerReferencesNameAnExistingFile) {
    TestWorld tw(
        {{"scenes/main.json",
          R"({"objects": [{"name": "A", "components": [{"class": "Animator", "Controller": "Nope"}]}]})"}});
    try {
        tw.Start();
        ADD_FAILURE() << "loaded";
    } catch (const LoadError& error) {
        // Compares the whole text, which fixes the layout as file, place and message, joined by
        // colons. The std::string on the right makes this a comparison of text and not of two
        // pointers.
        EXPECT_EQ(error.what(),
                  std::string("scenes/main.json: /objects/0/components/0/Controller: no animation "
                              "controller named \"Nope\" (expected the file animation/Nope.json)"));
    }
}

// The world is never started and no scene mentions Spare, so the error can come only from LoadAll
// reading the file for its own sake. The layer's empty list of states is the mistake it has to
// find.
TEST_F(AnimationTest, LoadingEverythingReadsControllersNothingRefersTo) {
    TestWorld tw({{"animation/Spare.json", R"({"layers": [{"name": "Base", "states": []}]})"}});
    try {
        tw.GetContent().LoadAll();
        ADD_FAILURE() << "loaded";
    } catch (const LoadError& error) {
        EXPECT_EQ(error.what(),
                  std::string("animation/Spare.json: /layers/0/states: expected at least one state"));
    }
}

}  // namespace
}  // namespace holdout::test
