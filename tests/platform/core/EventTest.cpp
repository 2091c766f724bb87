/*
 * Raises events on a Source probe and checks which listeners run, in what order and with which
 * argument. The wiring comes from scene data, and some tests add run-time listeners on top. Calls
 * made on the probes end up in one shared log, and During returns the lines that a single action
 * added to it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/World.h"
#include "tests/support/Probe.h"
#include "tests/support/TestWorld.h"

namespace holdout::test {
namespace {

using Strings = std::vector<std::string>;

// Source's events call B and C, with and without constant arguments, in a mixed order.
class EventTest : public ProbeTest {
public:
    EventTest()
        : tw({{"scenes/main.json", R"({"objects": [
            {"name": "Source", "components": [{"class": "Probe",
                "Fired": [
                    {"target": "B", "class": "Probe", "method": "Ping"},
                    {"target": "C", "class": "Probe", "method": "TakeInt", "argument": 7},
                    {"target": "B", "class": "Probe", "method": "TakeString", "argument": "hi"},
                    {"target": "C", "class": "Probe", "method": "Ping"}],
                "Counted": [
                    {"target": "B", "class": "Probe", "method": "TakeInt"},
                    {"target": "C", "class": "Probe", "method": "TakeInt", "argument": 3},
                    {"target": "B", "class": "Probe", "method": "Ping"}]}]},
            {"name": "B", "components": [{"class": "Probe"}]},
            {"name": "C", "components": [{"class": "Probe"}]}
        ]})"}}) {
        tw.Start();
    }

    Probe& source() { return ProbeAt(tw.GetWorld(), "Source"); }

    // What the listeners did during one call.
    Strings During(const std::function<void()>& action) {
        // Remembers the log's length, so lines from start-up or earlier raises stay out of the
        // result.
        const std::size_t mark = Probe::Log().size();
        action();
        return Probe::Lines({}, mark);
    }

    TestWorld tw;
};

TEST_F(EventTest, WiredListenersRunInListOrderWithConstantsOrTheEventsArgument) {
    EXPECT_EQ(During([&] { source().Fired.Raise(); }),
              (Strings{"B.Ping", "C.TakeInt(7)", "B.TakeString(hi)", "C.Ping"}));
    EXPECT_EQ(During([&] { source().Counted.Raise(42); }),
              (Strings{"B.TakeInt(42)", "C.TakeInt(3)", "B.Ping"}));
}

TEST_F(EventTest, DestroyedTargetIsSkipped) {
    tw->Destroy(ObjectAt(tw.GetWorld(), "C"));
    // Destruction waits for the end of a frame, so C is still a live target until this step.
    tw.Step(1);
    EXPECT_EQ(During([&] { source().Fired.Raise(); }), (Strings{"B.Ping", "B.TakeString(hi)"}));
    EXPECT_EQ(During([&] { source().Counted.Raise(1); }), (Strings{"B.TakeInt(1)", "B.Ping"}));
}

TEST_F(EventTest, RuntimeListenersRunAfterWiredOnes) {
    Probe& b = ProbeAt(tw.GetWorld(), "B");
    // The listeners hold b by reference, which is fine as long as B lives; this test never
    // destroys it.
    source().Counted.AddListener([&](int value) { b.Note("first " + std::to_string(value)); });
    source().Counted.AddListener([&](int value) { b.Note("second " + std::to_string(value)); });
    EXPECT_EQ(During([&] { source().Counted.Raise(5); }),
              (Strings{"B.TakeInt(5)", "C.TakeInt(3)", "B.Ping", "B.first 5", "B.second 5"}));
}

TEST_F(EventTest, ListenerAddedDuringARaiseIsCalledFromTheNextRaiseOn) {
    struct Case {
        const char* name;
        // Makes the event add a run-time listener (noting "added") the first time it is raised.
        std::function<void(EventTest&, bool& once)> arrange;
    };
    // Captures C's probe by reference and notes "added" on each later call, which makes the new
    // listener visible in the log.
    auto addLate = [](EventTest& t) {
        Probe& c = ProbeAt(t.tw.GetWorld(), "C");
        t.source().Fired.AddListener([&c] { c.Note("added"); });
    };
    const std::vector<Case> cases = {
        {"by a run-time listener",
         [addLate](EventTest& t, bool& once) {
             t.source().Fired.AddListener([&t, &once, addLate] {
                 // The flag limits this to one addition; otherwise the second raise would add
                 // another listener.
                 if (!once) addLate(t);
                 once = true;
             });
         }},
        {"by a wired listener",
         [addLate](EventTest& t, bool& once) {
             // C.Ping is the last wired entry, so the listener is added just before the run-time
             // ones get their turn. It must still wait for the next raise.
             Probe::On("C", "Ping", [&t, &once, addLate](Probe&) {
                 if (!once) addLate(t);
                 once = true;
             });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one world, so the previous case's listeners have to go. They also refer
        // to that iteration's once flag, which no longer exists.
        source().Fired.RemoveRuntimeListeners();
        Probe::Reset();
        bool once = false;
        c.arrange(*this, once);
        // No "C.added" line may appear yet; the second raise below must then produce exactly one.
        EXPECT_EQ(During([&] { source().Fired.Raise(); }),
                  (Strings{"B.Ping", "C.TakeInt(7)", "B.TakeString(hi)", "C.Ping"}));
        source().Fired.Raise();
        EXPECT_EQ(Probe::Count("C", "added"), 1);
    }
}

}  // namespace
}  // namespace holdout::test
