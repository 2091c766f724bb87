// Clip events: once per passing, on loops and long frames too, in time order, with their arguments,
// after OnFrame, to every component of the object that offers them.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "tests/platform/animation/AnimationTestSupport.h"
#include "tests/support/Probe.h"

namespace holdout::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// One state playing one clip, given as JSON and named "Clip".
std::string Playing(const std::string& clip) {
    // The argument is a whole JSON object with its braces. Its name must be "Clip", since the
    // state refers to the clip by that name.
    return Controller("[]", "[" + clip + "]", R"([{"name": "S", "clip": "Clip"}])");
}

TEST_F(AnimationTest, EventsFireOncePerPassingOfTheirTime) {
    struct Case {
        const char* name;
        const char* clip;
        // Each entry is the call and the frame it came in. An event fires in the frame that
        // reaches its time: 0.25 s is reached by frame 2, while 0.2 s lies between frames 1 and 2
        // and so also fires in frame 2. An event at 0 belongs to frame 1.
        std::vector<std::string> calls;  // in 8 frames of 1/8 s
    };
    const Case cases[] = {
        {"a clip that does not loop fires each event once, the one at its end too",
         R"({"name": "Clip", "length": 0.5, "events": [{"time": 0, "method": "Ping"},
             {"time": 0.25, "method": "Pong"}, {"time": 0.5, "method": "Count", "argument": 1}]})",
         {"Ping@1", "Pong@2", "Count(1)@4"}},
        {"a looping clip fires them on every loop; its end is the next loop's start",
         R"({"name": "Clip", "length": 0.5, "loop": true, "events": [{"time": 0, "method": "Ping"},
             {"time": 0.25, "method": "Pong"}]})",
         {"Ping@1", "Pong@2", "Ping@4", "Pong@6", "Ping@8"}},
        {"events at one time keep their file order",
         R"({"name": "Clip", "length": 1, "events": [{"time": 0.3, "method": "Pong"},
             {"time": 0.2, "method": "Count", "argument": 2}, {"time": 0.3, "method": "Ping"}]})",
         {"Count(2)@2", "Pong@3", "Ping@3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case, so both the log and the frame numbers begin again.
        Start(Playing(c.clip));
        Step(8);
        EXPECT_THAT(Calls(), ElementsAreArray(c.calls));
    }
}

TEST_F(AnimationTest, ALongFramePassingSeveralEventsFiresThemAllInTimeOrder) {
    struct Case {
        const char* name;
        const char* loop;
        // What the single long frame fires. Its entries share frame number 1, so only their order
        // tells whether the events came by time: 0.1 before 0.3 in each loop, although the file
        // lists 0.3 first.
        std::vector<std::string> calls;
        std::vector<std::string> next;  // in the three frames of 1/8 s after it
    };
    // One frame of 1.2 s: a looping clip of 0.5 s passes 0.1, 0.3, 0.6, 0.8 and 1.1, then 1.3.
    const Case cases[] = {
        {"looping", "true", {"Ping@1", "Pong@1", "Ping@1", "Pong@1", "Ping@1"}, {"Pong@2"}},
        {"not looping", "false", {"Ping@1", "Pong@1"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(Playing(std::string(R"({"name": "Clip", "length": 0.5, "loop": )") + c.loop +
                      R"(, "events": [{"time": 0.3, "method": "Pong"}, {"time": 0.1, "method": "Ping"}]})"));
        // The step is changed after Start and before the first frame, so frame 1 alone covers 0 to
        // 1.2 s.
        GetWorld().SetFixedStep(1.2);
        Step();
        EXPECT_THAT(Calls(), ElementsAreArray(c.calls));
        // Back to eighths: the next three frames end at 1.325, 1.45 and 1.575 s. The looping clip
        // passes 1.3 in the first of them, which gives Pong@2, and does not get as far as 1.6.
        GetWorld().SetFixedStep(AnimationStep);
        Step(3);
        // The log keeps growing from frame to frame, so the calls already checked are skipped and
        // only those after the long frame are compared.
        const std::vector<std::string> next(Calls().begin() + static_cast<long>(c.calls.size()),
                                            Calls().end());
        EXPECT_THAT(next, ElementsAreArray(c.next)) << "nothing passed twice";
    }
}

TEST_F(AnimationTest, EventsPassTheirArgumentsAndFireAfterOnFrameBeforeOnLateFrame) {
    // All four events sit at time 0, so they fire in frame 1 in file order. Between them they
    // cover an integer, a float with and without a fraction, and a string argument.
    Start(Playing(R"({"name": "Clip", "length": 1, "events": [
        {"time": 0, "method": "Count", "argument": 3}, {"time": 0, "method": "Scale", "argument": 2},
        {"time": 0, "method": "Scale", "argument": 0.5}, {"time": 0, "method": "Say", "argument": "hi"}]})"));
    // Must be set before the step, because the log writes down OnFrame and OnLateFrame only while
    // Hooks is on. Those two entries bracket the events in the expected list.
    Object().GetComponent<ClipEventLog>()->Hooks = true;
    Step();
    EXPECT_THAT(Calls(), ElementsAre("OnFrame@1", "Count(3)@1", "Scale(2)@1", "Scale(0.5)@1", "Say(hi)@1",
                                     "OnLateFrame@1"));
}

TEST_F(AnimationTest, AnEventCallsEveryComponentOfTheObjectThatOffersIt) {
    // Comes before Start because the scene text below names the class Probe.
    RegisterProbe();
    // Gives the object a second ClipEventLog, which is disabled, next to the one that Start adds.
    Start(Playing(R"({"name": "Clip", "length": 1, "events": [{"time": 0, "method": "Ping"}]})"),
          R"({"class": "ClipEventLog", "enabled": false}, {"class": "Probe"},)");
    Step();
    std::vector<std::string> heard;
    for (const auto& component : Object().Components()) {
        // Picks the logs out of the object's components and takes the first call of each. at(0)
        // throws when a log is empty, so a receiver that was passed over fails the test.
        if (auto* log = dynamic_cast<ClipEventLog*>(component.get())) heard.push_back(log->Calls.at(0));
    }
    EXPECT_THAT(heard, ElementsAre("Ping@1", "Ping@1")) << "the disabled one too";
}

TEST_F(AnimationTest, AnEventThatStopsTheAnimatorEndsItsFrame) {
    Start(Playing(R"({"name": "Clip", "length": 1, "events": [{"time": 0.1, "method": "Stop"},
        {"time": 0.1, "method": "Ping"}, {"time": 0.3, "method": "Pong"}]})"));
    // Frame 1 reaches 0.1 s and fires Stop. Ping has the same time but comes later in the file, so
    // it is dropped along with the rest of the frame, and frame 2 passes with the animator off.
    Step(2);
    EXPECT_THAT(Calls(), ElementsAre("Stop@1"));
    // The clip goes on from 0.125 s, where it was stopped. Frames 3 and 4 reach 0.25 and 0.375 s,
    // so Pong at 0.3 s fires in frame 4, and the dropped Ping is not made up for.
    Anim().SetEnabled(true);
    Step(2);
    EXPECT_THAT(Calls(), ElementsAre("Stop@1", "Pong@4"));
}

TEST_F(AnimationTest, ALayerOfWeightZeroFiresNoEvents) {
    Start(
        R"({"clips": [{"name": "Clip", "length": 0.25, "loop": true, "events": [{"time": 0, "method": "Ping"}]}],
              "layers": [{"name": "Base", "states": [{"name": "S"}]},
                         {"name": "Upper", "weight": 0, "states": [{"name": "S", "clip": "Clip"}]}]})");
    // Two full loops go by in silence. The state of Base has no clip, so a call could only have
    // come from Upper.
    Step(4);
    EXPECT_THAT(Calls(), IsEmpty());
    // The layer's clip has been running at weight 0 all along. It stands at 0.5 s here, so its
    // next loop starts at 0.75 s, in frame 6. Had it waited for a weight, the event at 0 would
    // have fired in frame 5.
    Anim().SetLayerWeight(1, 0.5f);
    Step(2);
    EXPECT_THAT(Calls(), ElementsAre("Ping@6"));
}

TEST_F(AnimationTest, DuringATransitionBothClipsFireTheirEventsSourceFirst) {
    Start(Controller(
        R"([{"name": "Go", "type": "trigger"}])",
        R"([{"name": "A", "length": 0.5, "loop": true, "events": [{"time": 0.25, "method": "Ping"}]},
                         {"name": "B", "length": 1, "events": [{"time": 0, "method": "Pong"}]}])",
        R"([{"name": "First", "clip": "A", "transitions": [
                            {"to": "Second", "conditions": [{"parameter": "Go"}], "duration": 0.5}]},
                         {"name": "Second", "clip": "B"}])"));
    // Set before the first step, so the transition is taken in frame 1. Second enters at time 0
    // and first advances in frame 2, the same frame in which A reaches 0.25 s. Both events then
    // fall into one frame and show that the source goes first.
    Anim().SetTrigger("Go");
    Step(8);
    // The blend starts in frame 1 and ends in frame 5; A would pass 0.25 again in frame 6.
    EXPECT_THAT(Calls(), ElementsAre("Ping@2", "Pong@2"));
}

TEST_F(AnimationTest, AFrameOfCountlessLoopsEndsAndFiresAnEventAtMostOncePerLoop) {
    // 10^16 loops of the clip in one frame: more than a double can step through one by one.
    Start(Playing(
        R"({"name": "Clip", "length": 0.001, "loop": true, "events": [{"time": 0, "method": "Ping"}]})"));
    // 1e13 s over a clip of 0.001 s gives the 10^16 loops. Beyond 2^53, about 9 * 10^15, adding 1
    // to a double may leave it unchanged, so a loop counter held in one could stop advancing and
    // the frame would not end.
    GetWorld().SetFixedStep(1e13);
    Step();
    EXPECT_FALSE(Calls().empty());
    // An upper bound and not an exact count: calls may be left out in such a frame, but their
    // number has to stay limited.
    EXPECT_LE(Calls().size(), 100000u);
}

TEST_F(AnimationTest, AnimatorsBuiltByCodeFindTheirReceiversAsComponentsAreAdded) {
    Start(Playing(
        R"({"name": "Clip", "length": 0.25, "loop": true, "events": [{"time": 0, "method": "Ping"}]})"));
    std::vector<std::string> warnings;
    // The listener holds a reference to the local list of warnings, so it has to be removed before
    // the test returns.
    const int listener = Log::AddListener([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Warning) warnings.emplace_back(text);
    });
    SceneObject& built = GetWorld().CreateObject("Built");
    // Shares the controller that A already uses. The new object has no ClipEventLog at this point,
    // so nothing on it offers Ping.
    built.AddComponent<Animator>().SetController(Anim().GetController());
    // The event passes twice, at 0 s in frame 1 and at 0.25 s in frame 2, yet one warning is
    // expected. A has a receiver and adds none.
    Step(2);
    EXPECT_THAT(warnings, ElementsAre(::testing::HasSubstr(R"(no component offers the event "Ping")")));
    Log::RemoveListener(listener);
    // Added after the animator has already run and warned, so the receivers it found earlier must
    // not be kept for good.
    ClipEventLog& log = built.AddComponent<ClipEventLog>();
    // Frames 3 and 4 take the clip to 0.5 s, where its third loop starts, hence the single Ping@4.
    Step(2);
    EXPECT_THAT(log.Calls, ElementsAre("Ping@4"));
}

}  // namespace
}  // namespace holdout::test
