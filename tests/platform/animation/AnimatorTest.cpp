// The animator's state machine: conditions, transitions from any state, exit times, durations,
// triggers, layers and parameters.

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "tests/platform/animation/AnimationTestSupport.h"
#include "tests/support/Probe.h"

namespace holdout::test {
namespace {

// Speed and Count start exactly on the values that the conditions below compare with. An untouched
// parameter therefore tests the boundary: 0.5 is neither greater nor less than 0.5.
const char* const Parameters = R"([{"name": "On", "type": "bool"}, {"name": "Hit", "type": "trigger"},
    {"name": "Speed", "type": "float", "default": 0.5}, {"name": "Count", "type": "int", "default": 3}])";
// All three clips last four frames of 1/8 s. Only IdleClip loops, which matters for exit times.
const char* const Clips = R"([{"name": "IdleClip", "length": 0.5, "loop": true},
    {"name": "RunClip", "length": 0.5}, {"name": "HitClip", "length": 0.5}])";

// Idle with one transition to Run (given as JSON), Run, and Hit.
std::string OneTransition(const std::string& transition, const std::string& anyState = "[]") {
    // Idle is listed first and is the state the layer starts in. The transition text lands inside
    // an array, so it may also be empty or a comma-separated list. Run and Hit have no transitions
    // of their own, so once entered they are left only through anyState.
    return Controller(Parameters, Clips,
                      R"([{"name": "Idle", "clip": "IdleClip", "transitions": [)" + transition +
                          R"(]}, {"name": "Run", "clip": "RunClip"}, {"name": "Hit", "clip": "HitClip"}])",
                      anyState);
}

// Takes one or more condition objects separated by commas, without the brackets. With neither exit
// time nor duration in the text, the conditions alone decide when Run is entered.
std::string When(const std::string& conditions) {
    return R"({"to": "Run", "conditions": [)" + conditions + "]}";
}

TEST_F(AnimationTest, EachConditionKindDecidesWhetherTheTransitionIsTaken) {
    struct Case {
        const char* condition;
        // Runs after Start and before the one step, so it sets up what the first evaluation sees.
        std::function<void(Animator&)> write;
        bool taken;
    };
    // Leaves the parameters at their defaults: On false, Hit unset, Speed 0.5 and Count 3.
    const auto nothing = [](Animator&) {};
    const Case cases[] = {
        {R"({"parameter": "On", "mode": "true"})", [](Animator& a) { a.SetBool("On", true); }, true},
        {R"({"parameter": "On", "mode": "true"})", nothing, false},
        {R"({"parameter": "On", "mode": "false"})", nothing, true},
        {R"({"parameter": "On", "mode": "false"})", [](Animator& a) { a.SetBool("On", true); }, false},
        {R"({"parameter": "Hit"})", [](Animator& a) { a.SetTrigger("Hit"); }, true},
        {R"({"parameter": "Hit"})", nothing, false},
        {R"({"parameter": "Speed", "mode": "greater", "value": 0.5})",
         [](Animator& a) { a.SetFloat("Speed", 0.6f); }, true},
        {R"({"parameter": "Speed", "mode": "greater", "value": 0.5})", nothing, false},
        {R"({"parameter": "Speed", "mode": "less", "value": 0.5})",
         [](Animator& a) { a.SetFloat("Speed", 0.4f); }, true},
        {R"({"parameter": "Speed", "mode": "less", "value": 0.5})", nothing, false},
        {R"({"parameter": "Count", "mode": "equals", "value": 3})", nothing, true},
        {R"({"parameter": "Count", "mode": "equals", "value": 3})",
         [](Animator& a) { a.SetInteger("Count", 2); }, false},
        {R"({"parameter": "Count", "mode": "notEquals", "value": 3})",
         [](Animator& a) { a.SetInteger("Count", 2); }, true},
        {R"({"parameter": "Count", "mode": "notEquals", "value": 3})", nothing, false},
        {R"({"parameter": "Count", "mode": "greater", "value": 3})",
         [](Animator& a) { a.SetInteger("Count", 4); }, true},
        {R"({"parameter": "Count", "mode": "greater", "value": 3})", nothing, false},
        {R"({"parameter": "Count", "mode": "less", "value": 3})",
         [](Animator& a) { a.SetInteger("Count", 2); }, true},
        {R"({"parameter": "Count", "mode": "less", "value": 3})", nothing, false},
        // Every condition must hold.
        {R"({"parameter": "On", "mode": "true"}, {"parameter": "Count", "mode": "equals", "value": 1})",
         [](Animator& a) { a.SetBool("On", true); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.condition);
        // Starting afresh puts the layer back into Idle and the parameters back to their defaults,
        // so no case sees the writes of an earlier one.
        Start(OneTransition(When(c.condition)));
        c.write(Anim());
        Step();
        // Run has no way out here, so its name after the step means the transition was taken in
        // that step.
        EXPECT_EQ(Anim().GetCurrentStateName(0), c.taken ? "Run" : "Idle");
    }
}

TEST_F(AnimationTest, AWriteAfterFramesInWhichNothingWasTakenIsSeenInTheNextFrame) {
    struct Case {
        const char* condition;
        std::function<void(Animator&)> write;
    };
    const Case cases[] = {
        {R"({"parameter": "On", "mode": "true"})", [](Animator& a) { a.SetBool("On", true); }},
        {R"({"parameter": "Hit"})", [](Animator& a) { a.SetTrigger("Hit"); }},
        {R"({"parameter": "Speed", "mode": "greater", "value": 0.5})",
         [](Animator& a) { a.SetFloat("Speed", 0.6f); }},
        {R"({"parameter": "Count", "mode": "less", "value": 3})",
         [](Animator& a) { a.SetInteger("Count", 2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.condition);
        Start(OneTransition(When(c.condition)));
        // Three frames with a failing condition come first. An animator that held on to their
        // outcome beyond the write would stay in Idle and fail the check after the next step.
        Step(3);
        // Stops the test if the transition was taken too early, since the check after the write
        // would then prove nothing.
        ASSERT_EQ(Anim().GetCurrentStateName(0), "Idle");
        c.write(Anim());
        Step();
        EXPECT_EQ(Anim().GetCurrentStateName(0), "Run");
    }
}

TEST_F(AnimationTest, ParametersWrittenDuringOnFrameCountInTheSameFrame) {
    RegisterProbe();
    // The probe's callbacks are static and outlive a test, so they are cleared before this test
    // adds its own and again at its end. Otherwise the callback for "A" could run in a later test
    // whose object has the same name.
    Probe::Reset();
    Probe::On("A", "OnFrame",
              [](Probe& probe) { probe.Object().GetComponent<Animator>()->SetBool("On", true); });
    // The probe sits on the animator's own object, so its callback can reach the animator through
    // that object.
    Start(OneTransition(When(R"({"parameter": "On", "mode": "true"})")), R"({"class": "Probe"},)");
    // A single step has to do both: the callback sets On during OnFrame, and the state machine
    // must read it later in the same frame.
    Step();
    EXPECT_EQ(Anim().GetCurrentStateName(0), "Run");
    Probe::Reset();
}

TEST_F(AnimationTest, TransitionsFromAnyStateComeFirstAndMayRestartTheirTarget) {
    const std::string anyHit = R"([{"to": "Hit", "conditions": [{"parameter": "Hit"}]}])";
    // One trigger satisfies two transitions at once, Idle's own to Run and the one from any state
    // to Hit, so the state reached shows which was tried first.
    Start(OneTransition(When(R"({"parameter": "Hit"})"), anyHit));
    Anim().SetTrigger("Hit");
    Step();
    EXPECT_EQ(Anim().GetCurrentStateName(0), "Hit") << "the transition from any state wins";
    EXPECT_FALSE(Anim().GetBool("Hit")) << "and consumes the trigger";

    // Hit leaves for Idle at the end of its clip, 4 frames after it was entered.
    const std::string hitToIdle =
        R"({"name": "Hit", "clip": "HitClip", "transitions": [{"to": "Idle", "exitTime": 1}]})";
    Start(Controller(Parameters, Clips, R"([{"name": "Idle", "clip": "IdleClip"}, )" + hitToIdle + "]",
                     anyHit));
    Anim().SetTrigger("Hit");
    // Frame 1 enters Hit at time 0, and frames 2 to 4 bring its clip to 0.375 s.
    Step(4);
    // Frame 5 would reach the clip's end at 0.5 s and leave for Idle. The trigger makes the
    // transition from any state possible in that same frame, and being tried first it enters Hit
    // anew.
    Anim().SetTrigger("Hit");
    Step();
    EXPECT_EQ(Anim().GetCurrentStateName(0), "Hit") << "restarted where it would have left";
    // Counted from the restart in frame 5: three frames reach 0.375 s, still short of the exit
    // time, and the fourth reaches 0.5 s. Without the restart, Hit would have been left by now.
    Step(3);
    EXPECT_EQ(Anim().GetCurrentStateName(0), "Hit");
    Step();
    EXPECT_EQ(Anim().GetCurrentStateName(0), "Idle");
}

TEST_F(AnimationTest, TransitionsFromAnyStateWithoutToSelfLeaveTheirTargetAndItsTriggerAlone) {
    // With toSelf false the transition is not open to a layer that is already in Hit. The one from
    // Idle to Run waits for On, which stays false here.
    Start(OneTransition(When(R"({"parameter": "On", "mode": "true"})"),
                        R"([{"to": "Hit", "conditions": [{"parameter": "Hit"}], "toSelf": false}])"));
    Anim().SetTrigger("Hit");
    Step();
    ASSERT_EQ(Anim().GetCurrentStateName(0), "Hit");
    // Set again while already in the target. Nothing leads out of Hit, so the trigger has no taker
    // over the five frames.
    Anim().SetTrigger("Hit");
    Step(5);
    EXPECT_EQ(Anim().GetCurrentStateName(0), "Hit");
    EXPECT_TRUE(Anim().GetBool("Hit")) << "not consumed by a transition that was not taken";
}

TEST_F(AnimationTest, ExitTimesAreFractionsOfTheClip) {
    struct Case {
        const char* name;
        const char* source;  // the Idle state's clip
        const char* transition;
        // Set just before that frame's step, so the condition already holds in the frame itself.
        int setOnAtFrame;  // 0: never
        // Exit time times clip length, in frames. Exit time 0.5 of 0.5 s is 0.25 s, so frame 2; in
        // a loop it comes round again in frames 6 and 10. On set at frame 3 thus waits until 6
        // when looping, while a clip that does not loop lets go in whatever later frame the
        // condition first holds. 2.25 loops are 1.125 s, so frame 9.
        int takenAtFrame;
        const char* anyState = "[]";
    };
    // Frames are 1/8 s; the clips are 0.5 s (4 frames) long.
    const Case cases[] = {
        {"at the end of a clip", "RunClip", R"({"to": "Run", "exitTime": 1})", 0, 4},
        {"at 0: the first frame after entry", "RunClip", R"({"to": "Run", "exitTime": 0})", 0, 1},
        {"a clip that does not loop: any time after the point", "RunClip",
         R"({"to": "Run", "exitTime": 0.5, "conditions": [{"parameter": "On", "mode": "true"}]})", 6, 6},
        {"a looping clip: only where a loop passes the point", "IdleClip",
         R"({"to": "Run", "exitTime": 0.5, "conditions": [{"parameter": "On", "mode": "true"}]})", 3, 6},
        {"a looping clip, the condition in time for the first pass", "IdleClip",
         R"({"to": "Run", "exitTime": 0.5, "conditions": [{"parameter": "On", "mode": "true"}]})", 1, 2},
        {"an exit time past one loop", "IdleClip", R"({"to": "Run", "exitTime": 2.25})", 0, 9},
        {"from any state", "RunClip", "", 0, 4, R"([{"to": "Run", "exitTime": 1}])"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // In the format text doubled braces stand for literal ones, and the two single pairs take
        // the clip and the transition. An empty transition gives an empty array, as the case from
        // any state needs.
        Start(Controller(Parameters, Clips,
                         fmt::format(R"([{{"name": "Idle", "clip": "{}", "transitions": [{}]}},
                                         {{"name": "Run", "clip": "RunClip"}}])",
                                     c.source, c.transition),
                         c.anyState));
        int taken = 0;
        // Ends at the first frame spent in Run, so taken holds the frame of entry. It stays 0 if
        // twelve frames pass without one, which matches no case.
        for (int frame = 1; frame <= 12 && !taken; ++frame) {
            if (frame == c.setOnAtFrame) Anim().SetBool("On", true);
            Step();
            if (Anim().GetCurrentStateName(0) == "Run") taken = frame;
        }
        EXPECT_EQ(taken, c.takenAtFrame);
    }
}

TEST_F(AnimationTest, ATransitionBlendsForItsDurationAndReportsItsTargetMeanwhile) {
    Start(Controller(Parameters, Clips,
                     R"([{"name": "Idle", "clip": "IdleClip", "transitions": [
                            {"to": "Run", "conditions": [{"parameter": "On", "mode": "true"}], "duration": 0.25}]},
                         {"name": "Run", "clip": "RunClip", "transitions": [
                            {"to": "Hit", "conditions": [{"parameter": "Hit"}]}]},
                         {"name": "Hit", "clip": "HitClip"}])"));
    Anim().SetBool("On", true);
    // Frame 1 only starts the blend. Its 0.25 s are the two frames after it, so it is still
    // running in frame 2 and completes in frame 3.
    Step();
    EXPECT_TRUE(Anim().IsInTransition(0));
    // State and clip name switch to the target as soon as the transition is taken, and not when
    // the blend ends.
    EXPECT_EQ(Anim().GetCurrentStateName(0), "Run");
    EXPECT_EQ(Anim().GetCurrentClipName(0), "RunClip");
    // Nothing else starts while it runs; a trigger set meanwhile waits for it.
    Anim().SetTrigger("Hit");
    Step();
    EXPECT_TRUE(Anim().IsInTransition(0));
    EXPECT_TRUE(Anim().GetBool("Hit"));
    // 0.25 s after it started it completes, and the waiting trigger is taken from the target at once.
    Step();
    // The transition to Hit has no duration, so the layer is not in a transition although one has
    // just been taken. If the trigger had to wait for another frame, the state would still be Run.
    EXPECT_FALSE(Anim().IsInTransition(0));
    EXPECT_EQ(Anim().GetCurrentStateName(0), "Hit");
    EXPECT_FALSE(Anim().GetBool("Hit"));
}

TEST_F(AnimationTest, ATriggerStaysSetUntilATransitionTakesItOrItIsReset) {
    Start(Controller(Parameters, Clips,
                     R"([{"name": "Idle", "clip": "IdleClip", "transitions": [
                            {"to": "Run", "conditions": [{"parameter": "On", "mode": "true"}]}]},
                         {"name": "Run", "clip": "RunClip", "transitions": [
                            {"to": "Hit", "conditions": [{"parameter": "Hit"}]}]},
                         {"name": "Hit", "clip": "HitClip"}])"));
    Anim().SetTrigger("Hit");
    // Ten frames without a taker: a trigger does not run out with the frame it was set in.
    Step(10);
    EXPECT_TRUE(Anim().GetBool("Hit")) << "nothing in Idle takes it";
    Anim().ResetTrigger("Hit");
    EXPECT_FALSE(Anim().GetBool("Hit"));

    // Both parameters are set before the step, so the whole way from Idle through Run to Hit is
    // open at once.
    Anim().SetTrigger("Hit");
    Anim().SetBool("On", true);
    Step();
    // Entering Run uses up this frame's transition, so Run's own way to Hit is first tried in the
    // next one. The trigger must last until then.
    EXPECT_EQ(Anim().GetCurrentStateName(0), "Run") << "one transition per frame";
    EXPECT_TRUE(Anim().GetBool("Hit"));
    Step();
    EXPECT_EQ(Anim().GetCurrentStateName(0), "Hit");
    EXPECT_FALSE(Anim().GetBool("Hit"));
}

TEST_F(AnimationTest, LayersRunTheirOwnStatesAndTheFirstToTakeATriggerConsumesIt) {
    // Both layers wait for the same trigger, and Base is listed first. Upper has weight 0, which
    // keeps it out of the pose but must not stop its state machine.
    Start(R"({"parameters": [{"name": "Hit", "type": "trigger"}],
              "clips": [{"name": "A", "length": 1}, {"name": "B", "length": 1}],
              "layers": [
                {"name": "Base", "states": [{"name": "Rest", "clip": "A", "transitions": [
                    {"to": "Struck", "conditions": [{"parameter": "Hit"}]}]}, {"name": "Struck", "clip": "B"}]},
                {"name": "Upper", "weight": 0, "states": [{"name": "Rest", "clip": "B", "transitions": [
                    {"to": "Bare", "conditions": [{"parameter": "Hit"}]}]}, {"name": "Bare"}]}]})");
    EXPECT_EQ(Anim().LayerCount(), 2);
    EXPECT_EQ(Anim().GetCurrentClipName(0), "A");
    EXPECT_EQ(Anim().GetCurrentClipName(1), "B");
    EXPECT_FLOAT_EQ(Anim().GetLayerWeight(1), 0.0f);
    Anim().SetLayerWeight(1, 1.5f);
    EXPECT_FLOAT_EQ(Anim().GetLayerWeight(1), 1.0f) << "clamped";

    Anim().SetTrigger("Hit");
    // Base takes the trigger and clears it before Upper is evaluated, so Upper stays in Rest.
    Step();
    EXPECT_EQ(Anim().GetCurrentClipName(0), "B");
    EXPECT_EQ(Anim().GetCurrentStateName(1), "Rest");
    // Base is now in Struck, which has no transitions, so this second trigger is left for Upper to
    // take.
    Anim().SetTrigger("Hit");
    Step();
    EXPECT_EQ(Anim().GetCurrentStateName(1), "Bare");
    EXPECT_EQ(Anim().GetCurrentClipName(1), "") << "a state without a clip";
}

TEST_F(AnimationTest, ParametersResolveToIdsOnceAndByNameAlike) {
    // The position in this list is the id expected below. Several names share a length and their
    // outer letters or a common beginning, so a lookup that compares only part of a name would mix
    // them up.
    std::vector<std::string> names{
        "Idle",        "Move",          "Reload",       "Fire",    "EmptyReload", "FastMove",   "ZoomIdle",
        "ZoomMove",    "ZoomFire",      "MeleeAttack",  "Crouch",  "ZoomCrouch",  "Jump",       "Select",
        "PutAway",     "DryFire",       "AltToAndFrom", "AltFire", "AltZoomFire", "ReloadLoop", "EndReload",
        "AlternateTo", "AlternateFrom", "GrenadeThrow", "A",       "Ab",          "Abc"};
    // Longer than the sixteen bytes a key holds.
    names.emplace_back("ReloadFromEmptyMagazine");
    std::string parameters;
    for (const std::string& name : names)
        parameters +=
            (parameters.empty() ? "" : ", ") + fmt::format(R"({{"name": "{}", "type": "bool"}})", name);
    // Parameters alone are enough for a controller here. With no layers, nothing but the test
    // changes them.
    Start("{\"parameters\": [" + parameters + "]}");
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(Anim().ParameterId(names[i]), static_cast<int>(i));
    // From "Ac" on, each shares a length and its first and last bytes with a name that is there.
    for (const char* missing : {"", "Fir", "Fires", "idle", "ZZZZ", "Ac", "Aac", "EndRXload", "AltZoXmFire",
                                "AltToXndFrom", "ReloadFromXmptyMagazine"})
        EXPECT_EQ(Anim().ParameterId(missing), -1);

    // Writes by id and reads by name, then the other way round: both forms must reach the same
    // value.
    Anim().SetBool(Anim().ParameterId("DryFire"), true);
    EXPECT_TRUE(Anim().GetBool("DryFire"));
    Anim().SetBool("DryFire", false);
    EXPECT_FALSE(Anim().GetBool(Anim().ParameterId("DryFire")));
    // Writes and reads by name reach each name's own parameter, whichever slot of the table it took.
    for (std::size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        // Every parameter is false when its turn comes, because each round clears what it set. A
        // name that led to another parameter would leave id i false and fail the check below.
        Anim().SetBool(names[i], true);
        EXPECT_TRUE(Anim().GetBool(static_cast<int>(i)));
        Anim().SetBool(static_cast<int>(i), false);
        EXPECT_FALSE(Anim().GetBool(names[i]));
    }
}

TEST_F(AnimationTest, AControllerOfParametersAloneKeepsThemAndTriggersStaySet) {
    // With no layers there are no transitions, so nothing can consume the trigger. It must still
    // be set after three frames.
    Start(R"({"parameters": [{"name": "Open", "type": "bool"}, {"name": "Grow", "type": "trigger"},
                             {"name": "Offset", "type": "float", "default": 0.25},
                             {"name": "Level", "type": "int", "default": -2}]})");
    EXPECT_EQ(Anim().LayerCount(), 0);
    EXPECT_FLOAT_EQ(Anim().GetFloat("Offset"), 0.25f);
    EXPECT_EQ(Anim().GetInteger("Level"), -2);
    // Flips the value through its own read: the bool has no default in the text and starts as
    // false, so it becomes true.
    Anim().SetBool("Open", !Anim().GetBool("Open"));
    Anim().SetTrigger("Grow");
    Step(3);
    EXPECT_TRUE(Anim().GetBool("Open"));
    EXPECT_TRUE(Anim().GetBool("Grow"));
}

TEST_F(AnimationTest, BadParameterWritesAreIgnoredWithOneWarningEach) {
    Start(R"({"parameters": [{"name": "Open", "type": "bool"}, {"name": "Speed", "type": "float"}]})");
    std::vector<std::string> warnings;
    // Gathers warnings only, in the order they are logged, into a local list. The listener must go
    // before that list does.
    const int listener = Log::AddListener([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Warning) warnings.emplace_back(text);
    });
    // Three rounds of four bad calls make twelve in all, but four warnings are expected: a
    // repeated mistake is reported the first time only.
    for (int i = 0; i < 3; ++i) {
        // An unknown name, a bool written to a float, and an id past the two parameters, which
        // have ids 0 and 1. Each is reported with its own text.
        Anim().SetBool("Opn", true);
        Anim().SetBool("Speed", true);
        Anim().SetTrigger(7);
        // Bad reads count too. The controller has no layers, so layer 1 gives an empty clip name
        // and a warning instead of a crash.
        EXPECT_EQ(Anim().GetCurrentClipName(1), "");
    }
    Log::RemoveListener(listener);
    EXPECT_FALSE(Anim().GetBool("Open"));
    // Still at its starting value, so the bool write of the wrong type was dropped and not
    // converted to 1.
    EXPECT_FLOAT_EQ(Anim().GetFloat("Speed"), 0.0f);
    EXPECT_THAT(warnings, ::testing::ElementsAre(
                              ::testing::HasSubstr(R"(SetBool("Opn"): the controller "C" has no)"),
                              ::testing::HasSubstr(R"(SetBool("Speed"): the parameter is float)"),
                              ::testing::HasSubstr("SetTrigger(7)"), ::testing::HasSubstr("has no layer 1")));
}

TEST_F(AnimationTest, CopiesStartFromTheControllersDefaultsAndKeepTheirOwnParameters) {
    Start(R"({"parameters": [{"name": "Open", "type": "bool", "default": true}]})");
    // Moves the original away from its default before the copy is made. A true in the copy can
    // then only come from the controller and not from the original's current value.
    Anim().SetBool("Open", false);
    SceneObject& copy = GetWorld().Instantiate(Object());
    Animator& copied = *copy.GetComponent<Animator>();
    EXPECT_TRUE(copied.GetBool("Open"));
    copied.SetBool("Open", false);
    // The two animators now hold opposite values. If they shared storage, this write would turn
    // the copy true as well.
    Anim().SetBool("Open", true);
    EXPECT_FALSE(copied.GetBool("Open"));
}

TEST_F(AnimationTest, ADisabledAnimatorStandsStillAndGoesOnWhereItWas) {
    Start(OneTransition(R"({"to": "Run", "exitTime": 1})"));
    // Half of the clip's four frames. Exit time 1 is reached after the fourth frame in which the
    // animator is enabled.
    Step(2);
    Anim().SetEnabled(false);
    // Ten frames would be far more than the exit needs, so staying in Idle shows that no clip time
    // passes while the animator is off.
    Step(10);
    EXPECT_EQ(Anim().GetCurrentStateName(0), "Idle");
    Anim().SetEnabled(true);
    // The third counted frame, at 0.375 s. The one after it reaches 0.5 s and leaves, which shows
    // that enabling neither restarted the clip nor caught up on the frames it missed.
    Step(1);
    EXPECT_EQ(Anim().GetCurrentStateName(0), "Idle");
    Step(1);
    EXPECT_EQ(Anim().GetCurrentStateName(0), "Run");
}

}  // namespace
}  // namespace holdout::test
