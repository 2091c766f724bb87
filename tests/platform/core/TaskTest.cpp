/*
 * Tests the tasks a component can own: sequences that wait for frames or seconds, and delayed or
 * repeating calls. A TaskScene starts a small world at frame 0, tasks are started between frames
 * or from a hook, and Step then runs frames of 1/60 s. The tasks leave notes in the Probe log,
 * which is shared and so is reset for each round of a loop, and the tests compare the frame
 * numbers of those notes. Ends of tasks are checked too: by cancelling, by stopping and by losing
 * the owner.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Sequence.h"
#include "platform/core/World.h"
#include "tests/support/Probe.h"
#include "tests/support/TestWorld.h"

namespace holdout::test {
namespace {

using Frames = std::vector<std::uint64_t>;
using Strings = std::vector<std::string>;

// The first note comes before any wait, so it falls in the frame the sequence starts in. The tag
// is taken by value because the coroutine outlives the call; the probe is only referred to and
// must live as long as the sequence.
Sequence TickEveryFrame(Probe& probe, std::string tag) {
    for (;;) {
        probe.Note(tag);
        co_await WaitFrame();
    }
}

// Waits before it notes, the other way round from TickEveryFrame, so starting it leaves no trace
// and it finishes in the frame of its last note.
Sequence TickAfterEachFrame(Probe& probe, std::string tag, int times) {
    for (int i = 0; i < times; ++i) {
        co_await WaitFrame();
        probe.Note(tag);
    }
}

Sequence WakeAfter(Probe& probe, double seconds) {
    probe.Note("start");
    co_await WaitSeconds(seconds);
    probe.Note("woke");
}

// Both ends are included: Range(2, 4) is 2, 3, 4.
Frames Range(std::uint64_t first, std::uint64_t last) {
    Frames frames;
    for (std::uint64_t f = first; f <= last; ++f) frames.push_back(f);
    return frames;
}

// P holds S, the owner of the tasks under test; O is a bystander with tasks of its own.
class TaskScene {
public:
    TaskScene()
        : tw({{"scenes/main.json", R"({"objects": [
            {"name": "P", "components": [{"class": "Probe"}],
             "children": [{"name": "S", "components": [{"class": "Probe"}]}]},
            {"name": "O", "components": [{"class": "Probe"}]}
        ]})"}}) {
        // Starts the world but runs no frame, so a task begun straight away begins in frame 0.
        tw.Start();
    }

    World& world() { return tw.GetWorld(); }
    Probe& S() { return ProbeAt(world(), "P/S"); }
    Probe& O() { return ProbeAt(world(), "O"); }

    TestWorld tw;
};

using TaskTest = ProbeTest;

// Whichever hook starts the sequence, there must be one tick in the starting frame and one in each
// frame after it, with none skipped or doubled.
TEST_F(TaskTest, WaitFrameResumesInTheNextFrameWhereverTheSequenceStarts) {
    for (const char* hook : {"", "OnFirstFrame", "OnFrame", "OnLateFrame", "OnGui"}) {
        SCOPED_TRACE(*hook ? hook : "between frames");
        Probe::Reset();
        TaskScene t;
        // First frames only happen in frame 1; the other hooks start it in frame 2.
        const std::uint64_t start = std::string_view(hook) == "OnFirstFrame" ? 1 : 2;
        if (*hook) {
            Probe::On("S", hook, [start](Probe& p) {
                // The hook can run in many frames; the test on the frame number makes it start one
                // sequence only.
                if (p.GetTime().frameCount == start) p.StartSequence(TickEveryFrame(p, "tick"));
            });
        }
        t.tw.Step(static_cast<int>(start));
        // Frame 2 has just ended and is still the current one, so the first tick is noted in it,
        // as it is for the hooks that start in frame 2.
        if (!*hook) t.S().StartSequence(TickEveryFrame(t.S(), "tick"));
        t.tw.Step(3);
        // Three more steps give four ticks: frames 2 to 5, or 1 to 4 for OnFirstFrame.
        EXPECT_EQ(Probe::Frames("S", "tick"), Range(start, start + 3));
    }
}

TEST_F(TaskTest, WaitSecondsResumesInTheFirstFrameThatLateButNeverTheSameFrame) {
    struct Case {
        int afterFrame;
        double seconds;
        std::uint64_t wakesAt;
    };
    // At 60 frames a second, 0.25 s is 15 frames, so a wait begun after frame 10 ends in frame 25.
    // A wait of 0.01 s is less than a frame and ends in the next one, as does a wait of 0.
    const std::vector<Case> cases = {
        {0, 0.5, 30}, {10, 0.5, 40}, {10, 0.25, 25}, {0, 1.0, 60}, {3, 0.01, 4}, {0, 0.0, 1}, {7, 0.0, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "after frame " << c.afterFrame << ", " << c.seconds << " s");
        Probe::Reset();
        TaskScene t;
        t.tw.Step(c.afterFrame);
        Probe& s = t.S();
        s.StartSequence(WakeAfter(s, c.seconds));
        EXPECT_EQ(Probe::Frames("S", "start"), Frames{static_cast<std::uint64_t>(c.afterFrame)})
            << "runs at once until its first wait";
        // Longer than the longest wait, which is 60 frames, so a second wake-up soon after the
        // first would show as well.
        t.tw.Step(70);
        EXPECT_EQ(Probe::Frames("S", "woke"), Frames{c.wakesAt});
    }
}

TEST_F(TaskTest, SequencesAndCallsEndWithTheirObject) {
    struct Case {
        const char* name;
        // Applied between frames 3 and 4, while the tasks of both probes are running.
        std::function<void(TaskScene&)> stop;
        // Undoes stop after frame 6, where it can be undone; it is empty for the rest and is
        // tested before use. Tasks that ended must not come back with their object.
        std::function<void(TaskScene&)> restore;
        bool sequencesEnd;
        bool callsEnd;
        // Destroying gives 4 and not 3, because a destroyed object still goes through the next
        // frame before it is gone. The value is not read when neither kind of task ends.
        std::uint64_t lastFrame;  // the last frame S's tasks run in, when they end
    };
    const std::vector<Case> cases = {
        {"object made inactive", [](TaskScene& t) { ObjectAt(t.world(), "P/S").SetActive(false); },
         [](TaskScene& t) { ObjectAt(t.world(), "P/S").SetActive(true); }, true, true, 3},
        {"parent made inactive", [](TaskScene& t) { ObjectAt(t.world(), "P").SetActive(false); },
         [](TaskScene& t) { ObjectAt(t.world(), "P").SetActive(true); }, true, true, 3},
        {"object destroyed", [](TaskScene& t) { t.world().Destroy(ObjectAt(t.world(), "P/S")); }, nullptr,
         true, true, 4},
        {"parent destroyed", [](TaskScene& t) { t.world().Destroy(ObjectAt(t.world(), "P")); }, nullptr, true,
         true, 4},
        {"StopSequences", [](TaskScene& t) { t.S().StopSequences(); }, nullptr, true, false, 3},
        {"CancelCalls", [](TaskScene& t) { t.S().CancelCalls(); }, nullptr, false, true, 3},
        {"component disabled", [](TaskScene& t) { t.S().SetEnabled(false); },
         [](TaskScene& t) { t.S().SetEnabled(true); }, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Probe::Reset();
        TaskScene t;
        t.tw.Step(1);
        // O gets the same tasks as S and is never touched, so its unbroken record shows that
        // stopping one owner leaves the other alone.
        for (Probe* p : {&t.S(), &t.O()}) {
            p->StartSequence(TickEveryFrame(*p, "tick"));
            p->CallRepeating(0.0, 0.0, [p] { p->Note("call"); });
            // Scheduled after frame 1, so it is due in frame 6. That is after the stop in all the
            // cases, and a call that was ended has never run.
            p->CallLater(5.0 / 60.0, [p] { p->Note("later"); });
        }
        t.tw.Step(2);
        c.stop(t);
        t.tw.Step(3);
        if (c.restore) c.restore(t);
        t.tw.Step(3);

        const Frames all = Range(2, 9);
        // The sequence ticks at once in frame 1, while a repeating call with no delay first runs
        // in frame 2; hence the different starts of the ranges.
        EXPECT_EQ(Probe::Frames("S", "tick"), c.sequencesEnd ? Range(1, c.lastFrame) : Range(1, 9));
        EXPECT_EQ(Probe::Frames("S", "call"), c.callsEnd ? Range(2, c.lastFrame) : all);
        EXPECT_EQ(Probe::Count("S", "later"), c.callsEnd ? 0 : 1);
        EXPECT_EQ(Probe::Frames("O", "tick"), Range(1, 9));
        EXPECT_EQ(Probe::Frames("O", "call"), all);
        EXPECT_EQ(Probe::Frames("O", "later"), Frames{6});
    }
}

TEST_F(TaskTest, NothingStartsOnAnInactiveObject) {
    TaskScene t;
    Probe& s = t.S();
    // Only the parent is switched off, which is enough to make S inactive too.
    ObjectAt(t.world(), "P").SetActive(false);
    s.StartSequence(WakeAfter(s, 0.0));
    s.CallLater(0.0, [&s] { s.Note("later"); });
    s.CallRepeating(0.0, 0.0, [&s] { s.Note("call"); });
    t.tw.Step(2);
    ObjectAt(t.world(), "P").SetActive(true);
    t.tw.Step(2);
    // Even "start" is missing, which WakeAfter notes before its first wait: the sequence was not
    // begun at all. Nothing was kept for later either, as the frames after the reactivation show.
    EXPECT_EQ(Probe::Lines({"start", "woke", "later", "call"}), Strings{});
}

TEST_F(TaskTest, SequencesResumeInTheOrderTheyStarted) {
    TaskScene t;
    // Interleaved between two owners, with different lengths so that some finish early.
    struct Started {
        Probe* owner;
        const char* tag;
        int times;
    };
    const std::vector<Started> started = {
        {&t.S(), "s1", 3}, {&t.O(), "o1", 1}, {&t.S(), "s2", 2},
        {&t.O(), "o2", 3}, {&t.S(), "s3", 1}, {&t.O(), "o3", 4},
    };
    // Starting leaves no notes, so the first ones come in frame 1, in the order of this list and
    // not grouped by owner.
    for (const Started& s : started) s.owner->StartSequence(TickAfterEachFrame(*s.owner, s.tag, s.times));
    t.tw.Step(3);
    EXPECT_EQ(Probe::Lines({"s1", "o1", "s2", "o2", "s3", "o3"}),
              (Strings{"S.s1", "O.o1", "S.s2", "O.o2", "S.s3", "O.o3",  // frame 1
                       "S.s1", "S.s2", "O.o2", "O.o3",                  // frame 2
                       "S.s1", "O.o2", "O.o3"}));                       // frame 3

    // Finished sequences must not confuse stopping the ones still running.
    t.O().StopSequences();
    t.tw.Step(2);
    // o3 was to note four times and had done so three times when it was stopped.
    EXPECT_EQ(Probe::Count("O", "o3"), 3);
}

TEST_F(TaskTest, CallLaterRunsOnceInTheFirstFrameThatLate) {
    struct Case {
        int afterFrame;
        double delay;
        std::uint64_t runsAt;
    };
    // A delay of 0.1 s is 6 frames, so a call made after frame 7 runs in frame 13. Zero and
    // negative delays both mean the next frame, never the current one.
    const std::vector<Case> cases = {
        {0, 0.5, 30}, {10, 0.5, 40}, {7, 0.1, 13}, {0, 1.0 / 60.0, 1}, {0, 0.0, 1}, {4, -1.0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "after frame " << c.afterFrame << ", delay " << c.delay);
        Probe::Reset();
        TaskScene t;
        t.tw.Step(c.afterFrame);
        Probe& s = t.S();
        s.CallLater(c.delay, [&s] { s.Note("later"); });
        // Runs well past the latest due frame, 40, so a call that ran twice would be caught.
        t.tw.Step(80);
        EXPECT_EQ(Probe::Frames("S", "later"), Frames{c.runsAt});
    }
}

TEST_F(TaskTest, CallRepeatingKeepsItsCadenceOnTheFixedClock) {
    struct Case {
        double delay;
        double interval;
    };
    // Started at time 0: call k is due at delay + k * interval, and runs in the first frame at least
    // that late, at most once a frame (every frame when the interval is 0 or less).
    const std::vector<Case> cases = {
        {0.1, 0.1}, {0.5, 0.25}, {0.0, 0.04}, {0.2, 0.0}, {0.0, -1.0}, {0.0, 1.0 / 60.0}, {1.0 / 30.0, 0.05},
    };
    constexpr std::uint64_t FrameCount = 240;
    // Due times are counted from the start and not from the last run, so being rounded up to a
    // frame does not add up. With an interval of 0.04 s, or 2.4 frames, the calls are due at 0,
    // 2.4, 4.8 and 7.2 and run in frames 1, 3, 5 and 8.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "delay " << c.delay << ", interval " << c.interval);
        Probe::Reset();
        TaskScene t;
        Probe& s = t.S();
        s.CallRepeating(c.delay, c.interval, [&s] { s.Note("call"); });
        t.tw.Step(static_cast<int>(FrameCount));

        std::vector<std::uint64_t> expected;
        for (int k = 0;; ++k) {
            const double due = c.delay + (c.interval > 0.0 ? k * c.interval : 0.0);
            // Rounds up to the first frame not before the due time, and never below frame 1. The
            // small amount taken off keeps a product such as 18.000000000000004 from being rounded
            // up to frame 19.
            std::uint64_t f =
                std::max<std::uint64_t>(1, static_cast<std::uint64_t>(std::ceil(due * 60.0 - 1e-6)));
            // Allows one call a frame. This also moves the frame on when the interval is 0 or less
            // and the due time stands still: a delay of 0.2 s gives 12, 13, 14 and so on.
            if (!expected.empty()) f = std::max(f, expected.back() + 1);
            if (f > FrameCount) break;
            expected.push_back(f);
        }
        EXPECT_EQ(Probe::Frames("S", "call"), expected);
    }
}

TEST_F(TaskTest, CancelledCallsNeverRunWhetherCancelledBetweenPassesOrInOne) {
    TaskScene t;
    Probe& s = t.S();
    Probe& o = t.O();
    s.CallRepeating(0.0, 0.0, [&s] { s.Note("old"); });
    o.CallRepeating(0.0, 0.0, [&o] { o.Note("call"); });
    t.tw.Step(1);
    // Between passes: cancelled, scheduled and cancelled again, then scheduled once more.
    s.CancelCalls();
    // Cancelled before a frame has run, so it must not come back when a new call is scheduled for
    // the same owner.
    s.CallLater(0.0, [&s] { s.Note("dropped"); });
    s.CancelCalls();
    s.CallRepeating(0.0, 0.0, [&s] { s.Note("new"); });
    // S's "new" and O's "call"; the cancelled ones are no longer counted.
    EXPECT_EQ(t.world().Tasks().LiveCallCount(), 2u);
    t.tw.Step(2);
    // In a pass: a call of O cancels S's calls, the one listed after it included.
    o.CallLater(0.0, [&s] { s.CancelCalls(); });
    // Due in the same pass as the cancelling call but listed after it, so it must be skipped
    // although the pass is already under way.
    s.CallLater(0.0, [&s] { s.Note("after"); });
    t.tw.Step(2);

    EXPECT_EQ(Probe::Frames("S", "old"), Frames{1});
    EXPECT_EQ(Probe::Count("S", "dropped"), 0);
    // Frame 4 is included because "new" is listed before the cancelling call and has already run
    // in that pass.
    EXPECT_EQ(Probe::Frames("S", "new"), Range(2, 4));
    EXPECT_EQ(Probe::Count("S", "after"), 0);
    EXPECT_EQ(Probe::Frames("O", "call"), Range(1, 5));
    EXPECT_EQ(t.world().Tasks().LiveCallCount(), 1u);
}

TEST_F(TaskTest, RepeatingCallCanCancelItself) {
    TaskScene t;
    int calls = 0;
    Probe& s = t.S();
    s.CallRepeating(0.0, 0.1, [&] {
        // Cancels from inside the running call, which must neither upset the pass nor be scheduled
        // again afterwards.
        if (++calls == 3) s.CancelCalls();
    });
    // Two seconds, enough for 21 calls at this interval if the cancelling had no effect.
    t.tw.Step(120);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(t.world().Tasks().LiveCallCount(), 0u);
}

}  // namespace
}  // namespace holdout::test
