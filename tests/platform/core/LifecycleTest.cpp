/*
 * Pins down when component hooks run: creation, enabling, first frame, the per-frame phases,
 * disabling, destruction and the quit notice. Each test loads a small scene of Probe components,
 * steps the world by whole frames and reads the shared Probe log, whose entries carry object, hook
 * and frame number. Hooks set with Probe::On let a test spawn or destroy objects from inside a
 * chosen phase. Tests that loop over cases call Probe::Reset before building each new world, so
 * one case's entries don't count in the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/scene/Template.h"
#include "tests/support/Probe.h"
#include "tests/support/TestWorld.h"

namespace holdout::test {
namespace {

using Strings = std::vector<std::string>;

// The distinct phases of one frame, in the order the log went through them.
Strings PhasesAt(std::uint64_t frame) {
    Strings phases;
    for (const Probe::Entry& entry : Probe::Log()) {
        if (entry.frame != frame) continue;
        // Only neighbouring repeats are merged. Three objects in OnFrame give one entry, but a
        // phase that is entered again after another shows up twice, so interleaved phases fail the
        // comparison.
        if (phases.empty() || phases.back() != entry.what) phases.push_back(entry.what);
    }
    return phases;
}

std::ptrdiff_t FirstIndexOf(std::string_view what) {
    const auto& log = Probe::Log();
    auto it = std::find_if(log.begin(), log.end(), [&](const Probe::Entry& e) { return e.what == what; });
    // The -1 stands for a hook that has not been logged at all.
    return it == log.end() ? -1 : it - log.begin();
}

std::ptrdiff_t LastIndexOf(std::string_view what) {
    const auto& log = Probe::Log();
    auto it = std::find_if(log.rbegin(), log.rend(), [&](const Probe::Entry& e) { return e.what == what; });
    // Turns a reverse position into a forward index: in a log of 5 with the match at index 3, rend
    // - it is 4, and 4 - 1 = 3.
    return it == log.rend() ? -1 : log.rend() - it - 1;
}

constexpr const char* TreeScene = R"({"objects": [
    {"name": "A", "components": [{"class": "Probe"}],
     "children": [{"name": "B", "components": [{"class": "Probe"}]}]},
    {"name": "C", "components": [{"class": "Probe"}]}
]})";

constexpr const char* PairTemplate = R"({"root":
    {"name": "T", "components": [{"class": "Probe"}],
     "children": [{"name": "U", "components": [{"class": "Probe"}]}]}
})";

using LifecycleTest = ProbeTest;

TEST_F(LifecycleTest, LoadedSceneCreatesEverythingBeforeFirstFramesAndRunsPhasesInOrder) {
    TestWorld tw({{"scenes/main.json", TreeScene}});
    tw.Start();
    // Starting the world creates the objects but runs no first-frame hook; that waits for the
    // first step.
    EXPECT_EQ(FirstIndexOf("OnFirstFrame"), -1);
    tw.Step(2);

    // The last creation in the whole scene has to precede the earliest first-frame hook, so a
    // component can rely on the others having been created by then.
    EXPECT_LT(LastIndexOf("OnCreate"), FirstIndexOf("OnFirstFrame"));
    EXPECT_EQ(PhasesAt(1), (Strings{"OnFirstFrame", "OnFrame", "OnLateFrame", "OnGui"}));
    EXPECT_EQ(PhasesAt(2), (Strings{"OnFrame", "OnLateFrame", "OnGui"}));
    for (const char* name : {"A", "B", "C"}) {
        EXPECT_EQ(Probe::Of(name), (Strings{"OnCreate", "OnEnable", "OnFirstFrame", "OnFrame", "OnLateFrame",
                                            "OnGui", "OnFrame", "OnLateFrame", "OnGui"}))
            << name;
    }
}

// A copy made during the OnFirstFrame phase still joins frame 1, because that phase is under way.
// One made in OnFrame or later has missed it and starts in frame 2, even though its OnCreate runs
// at once in frame 1.
TEST_F(LifecycleTest, TemplateCopyIsCreatedWholeAndStartsInTheRightFrame) {
    struct Case {
        const char* spawnedIn;  // the spawner's hook in frame 1, or "" for test code after frame 1
        std::uint64_t firstFrame;
    };
    const std::vector<Case> cases = {
        {"OnFirstFrame", 1}, {"OnFrame", 2}, {"OnLateFrame", 2}, {"OnGui", 2}, {"", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(*c.spawnedIn ? c.spawnedIn : "between frames");
        Probe::Reset();
        TestWorld tw(
            {{"scenes/main.json", R"({"objects": [{"name": "S", "components": [{"class": "Probe"}]}]})"},
             {"templates/Pair.json", PairTemplate}});
        const Template& pair = tw.GetContent().GetTemplate("Pair");
        tw.Start();
        auto spawn = [&](Probe& spawner) {
            // Hooks such as OnFrame come round again in later frames, and without this check each
            // round would make another copy.
            if (spawner.GetTime().frameCount == 1) spawner.GetWorld().Instantiate(pair);
        };
        if (*c.spawnedIn) Probe::On("S", c.spawnedIn, spawn);
        tw.Step(1);
        // The frame count still reads 1 between frames, so the same check lets this direct call
        // through.
        if (!*c.spawnedIn) spawn(ProbeAt(tw.GetWorld(), "S"));
        tw.Step(2);

        for (const char* name : {"T", "U"}) {
            SCOPED_TRACE(name);
            EXPECT_EQ(Probe::Frames(name, "OnCreate"), (std::vector<std::uint64_t>{1}));
            EXPECT_EQ(Probe::Frames(name, "OnFirstFrame"), (std::vector<std::uint64_t>{c.firstFrame}));
            // Stops here when the list is empty, since front() below needs an element.
            ASSERT_FALSE(Probe::Frames(name, "OnFrame").empty());
            EXPECT_EQ(Probe::Frames(name, "OnFrame").front(), c.firstFrame);
        }
        // Every creation hook of the copy comes before any first-frame hook of the copy.
        const Strings lines = Probe::Lines({"OnCreate", "OnFirstFrame"});
        auto at = [&](const char* line) {
            // A missing line would give the size of the list; the frame checks above have already
            // shown that each of these hooks ran.
            return std::find(lines.begin(), lines.end(), line) - lines.begin();
        };
        EXPECT_LT(std::max(at("T.OnCreate"), at("U.OnCreate")),
                  std::min(at("T.OnFirstFrame"), at("U.OnFirstFrame")));
    }
}

// Both ways of stopping a component are held to the same rules. Disabling the component affects
// itself, while deactivating P also stops the component on its child C.
TEST_F(LifecycleTest, StoppingAndRestartingCallsDisableAndEnableAndPausesPerFrameHooks) {
    struct Case {
        const char* name;
        std::function<void(World&, bool)> set;
        // Also the expected order of the notifications: the parent P comes before its child C.
        Strings stopped;
        Strings unaffected;
    };
    const std::vector<Case> cases = {
        {"component SetEnabled",
         [](World& w, bool on) { ProbeAt(w, "A").SetEnabled(on); },
         {"A"},
         {"P", "C"}},
        {"parent SetActive", [](World& w, bool on) { ObjectAt(w, "P").SetActive(on); }, {"P", "C"}, {"A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Probe::Reset();
        TestWorld tw({{"scenes/main.json", R"({"objects": [
            {"name": "A", "components": [{"class": "Probe"}]},
            {"name": "P", "components": [{"class": "Probe"}], "children": [
                {"name": "C", "components": [{"class": "Probe"}]},
                {"name": "D", "active": false, "components": [{"class": "Probe"}]}]}
        ]})"}});
        tw.Start();
        tw.Step(1);

        std::size_t mark = Probe::Log().size();
        c.set(tw.GetWorld(), false);
        Strings disabled;
        for (const std::string& name : c.stopped) disabled.push_back(name + ".OnDisable");
        // No step has run since the change, so OnDisable must have been called within the call
        // itself.
        EXPECT_EQ(Probe::Lines({}, mark), disabled);

        tw.Step(2);
        for (const std::string& name : c.stopped) EXPECT_EQ(Probe::Of(name, 2), Strings{}) << name;
        for (const std::string& name : c.unaffected) {
            // Two frames have passed since frame 1, so frame 3 is the latest one, and the
            // components outside the change ran it in full.
            EXPECT_EQ(Probe::Of(name, 3), (Strings{"OnFrame", "OnLateFrame", "OnGui"})) << name;
        }

        mark = Probe::Log().size();
        c.set(tw.GetWorld(), true);
        Strings enabled;
        for (const std::string& name : c.stopped) enabled.push_back(name + ".OnEnable");
        EXPECT_EQ(Probe::Lines({}, mark), enabled);

        tw.Step(1);
        for (const std::string& name : c.stopped) {
            // OnEnable was called between frames and is logged under frame 3, so frame 4 holds
            // just the per-frame hooks. OnFirstFrame is not repeated after a restart.
            EXPECT_EQ(Probe::Of(name, 4), (Strings{"OnFrame", "OnLateFrame", "OnGui"})) << name;
            EXPECT_EQ(Probe::Count(name, "OnFirstFrame"), 1) << name;
        }
        // A child that is inactive itself stays out whatever its parent does.
        EXPECT_EQ(Probe::Of("D"), Strings{"OnCreate"});
    }
}

// The first frame is owed until the component runs, however it was held back. The third case
// starts enabled and is switched off before frame 1, which must not use up its OnFirstFrame.
TEST_F(LifecycleTest, ComponentThatDoesNotRunAtFirstGetsItsFirstFrameOnceItRuns) {
    struct Case {
        const char* name;
        const char* object;
        std::function<void(World&)> before;  // after start-up
        std::function<void(World&, bool)> set;
    };
    auto enable = [](World& w, bool on) { ProbeAt(w, "X").SetEnabled(on); };
    const std::vector<Case> cases = {
        {"disabled in level data", R"({"name": "X", "components": [{"class": "Probe", "enabled": false}]})",
         nullptr, enable},
        {"inactive in level data", R"({"name": "X", "active": false, "components": [{"class": "Probe"}]})",
         nullptr, [](World& w, bool on) { ObjectAt(w, "X").SetActive(on); }},
        {"disabled before frame 1", R"({"name": "X", "components": [{"class": "Probe"}]})",
         [](World& w) { ProbeAt(w, "X").SetEnabled(false); }, enable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Probe::Reset();
        TestWorld tw({{"scenes/main.json", std::string(R"({"objects": [)") + c.object + "]}"}});
        tw.Start();
        // Two of the cases leave this null, and calling an empty std::function throws.
        if (c.before) c.before(tw.GetWorld());
        tw.Step(3);
        EXPECT_EQ(Probe::Count("X", "OnFirstFrame"), 0);
        EXPECT_EQ(Probe::Count("X", "OnFrame"), 0);

        c.set(tw.GetWorld(), true);
        tw.Step(1);
        // The late starter gets OnFirstFrame in frame 4, ahead of that frame's OnFrame.
        EXPECT_EQ(Probe::Of("X", 4), (Strings{"OnFirstFrame", "OnFrame", "OnLateFrame", "OnGui"}));

        // Switching off and on again must not bring a second OnFirstFrame.
        c.set(tw.GetWorld(), false);
        c.set(tw.GetWorld(), true);
        tw.Step(1);
        EXPECT_EQ(Probe::Count("X", "OnFirstFrame"), 1);
    }
}

constexpr const char* VictimScene = R"({"objects": [
    {"name": "A", "components": [{"class": "Probe"}]},
    {"name": "V", "components": [{"class": "Probe"}], "children": [{"name": "VC", "components": [{"class": "Probe"}]}]}
]})";

// Destroy marks the object but lets it finish the frame, whether the call comes from another
// component, from the object itself or from between frames. In the last case V still runs the
// whole of frame 2 before it goes.
TEST_F(LifecycleTest, DestroyedObjectFinishesItsFrameThenGoesAtTheEndOfIt) {
    struct Case {
        const char* name;
        const char* by;  // the probe whose hook destroys V in frame 2, or "" for test code after frame 1
        const char* hook;
    };
    const std::vector<Case> cases = {
        {"by another component's OnFrame", "A", "OnFrame"},
        {"by its own OnFrame", "V", "OnFrame"},
        {"by its own OnLateFrame", "V", "OnLateFrame"},
        {"between frames", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Probe::Reset();
        TestWorld tw({{"scenes/main.json", VictimScene}});
        tw.Start();
        if (*c.by) {
            Probe::On(c.by, c.hook, [](Probe& p) {
                // A's hook fires in frame 3 too, when V can no longer be found, so the request is
                // tied to frame 2.
                if (p.GetTime().frameCount == 2) p.GetWorld().Destroy(ObjectAt(p.GetWorld(), "V"));
            });
        }
        tw.Step(1);
        if (!*c.by) tw->Destroy(ObjectAt(tw.GetWorld(), "V"));
        tw.Step(1);

        EXPECT_EQ(tw->FindObject("V"), nullptr);
        for (const char* name : {"V", "VC"}) {
            // The child VC was never named in the Destroy call; it goes with its parent and sees
            // the same sequence.
            EXPECT_EQ(Probe::Of(name, 2),
                      (Strings{"OnFrame", "OnLateFrame", "OnGui", "OnDisable", "OnDestroy"}))
                << name;
        }
        tw.Step(1);
        EXPECT_EQ(Probe::Of("V", 3), Strings{});
        EXPECT_EQ(Probe::Of("A", 3), (Strings{"OnFrame", "OnLateFrame", "OnGui"}));
    }
}

TEST_F(LifecycleTest, DelayedDestroyHappensAtTheFirstEndOfFrameThatLateOrLater) {
    struct Case {
        int afterFrame;  // Destroy is called after this many frames (time = afterFrame / 60)
        double delay;
        std::uint64_t goneAt;
    };
    // The due time is the time of the call plus the delay. After 10 frames, 10/60 + 0.5 s is
    // 40/60, so V goes in frame 40. A delay of 0.01 s is shorter than one frame and ends with
    // frame 1; zero and negative delays end with the next frame.
    const std::vector<Case> cases = {
        {0, 0.5, 30}, {10, 0.5, 40}, {0, 1.0, 60}, {5, 0.0, 6}, {0, 0.01, 1}, {0, -1.0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "after frame " << c.afterFrame << ", delay " << c.delay);
        Probe::Reset();
        TestWorld tw({{"scenes/main.json", VictimScene}});
        tw.Start();
        tw.Step(c.afterFrame);
        tw->Destroy(ObjectAt(tw.GetWorld(), "V"), c.delay);
        // Stops one frame short of the expected end. For {10, 0.5, 40} that is 29 steps, up to
        // frame 39, where V must still exist; for {5, 0.0, 6} it is no step at all.
        tw.Step(static_cast<int>(c.goneAt) - c.afterFrame - 1);
        ASSERT_NE(tw->FindObject("V"), nullptr);
        EXPECT_EQ(Probe::Count("V", "OnDestroy"), 0);
        tw.Step(1);
        EXPECT_EQ(tw->FindObject("V"), nullptr);
        EXPECT_EQ(Probe::Frames("V", "OnDestroy"), (std::vector<std::uint64_t>{c.goneAt}));
        EXPECT_EQ(Probe::Frames("VC", "OnDestroy"), (std::vector<std::uint64_t>{c.goneAt}));
        // It still ran the frame it went in.
        const Strings last = Probe::Of("V", c.goneAt);
        // Compares just the last four hooks, because a V that goes in frame 1 also has start-up
        // entries there. The min keeps the iterator inside the list if fewer than four were
        // logged.
        EXPECT_EQ(Strings(last.end() - std::min<std::size_t>(last.size(), 4), last.end()),
                  (Strings{"OnLateFrame", "OnGui", "OnDisable", "OnDestroy"}));
    }
}

// Covers handles to objects and components, one converted to the base type, and the two that Q
// gets from scene data. Only the parent P is destroyed, so the handles to its child must empty as
// a consequence.
TEST_F(LifecycleTest, HandlesReadEmptyOnceTheirTargetIsDestroyed) {
    TestWorld tw({{"scenes/main.json", R"({"objects": [
        {"name": "P", "components": [{"class": "Probe"}], "children": [{"name": "C", "components": [{"class": "Probe"}]}]},
        {"name": "Q", "components": [{"class": "Probe", "Target": "P/C", "Peer": "P/C"}]}
    ]})"}});
    tw.Start();
    World& world = tw.GetWorld();
    const Handle<SceneObject> parent(ObjectAt(world, "P"));
    const Handle<SceneObject> child(ObjectAt(world, "P/C"));
    const Handle<Probe> parentProbe(ProbeAt(world, "P"));
    const Handle<Probe> childProbe(ProbeAt(world, "P/C"));
    const Handle<Component> childComponent(childProbe);
    // Q is not part of the destroyed tree, so this reference stays valid to the end of the test.
    Probe& q = ProbeAt(world, "Q");
    ASSERT_EQ(q.Target.Get(), &ObjectAt(world, "P/C"));
    ASSERT_EQ(q.Peer.Get(), &ProbeAt(world, "P/C"));

    world.Destroy(*parent);
    EXPECT_TRUE(child && childProbe) << "destruction waits for the end of the frame";
    tw.Step(1);

    EXPECT_FALSE(parent);
    EXPECT_FALSE(child);
    EXPECT_FALSE(parentProbe);
    EXPECT_FALSE(childProbe);
    EXPECT_FALSE(childComponent);
    EXPECT_EQ(child.Get(), nullptr);
    EXPECT_FALSE(q.Target);
    EXPECT_FALSE(q.Peer);

    // New objects take over the freed slots; the old handles must not see them.
    for (int i = 0; i < 16; ++i) world.CreateObject("New").AddComponent<Probe>();
    EXPECT_FALSE(parent || child || parentProbe || childProbe || childComponent || q.Target || q.Peer);
}

// An inactive object and a disabled component hear nothing, and the second NotifyQuit must not
// reach "On" again.
TEST_F(LifecycleTest, QuitNoticeReachesRunningComponentsOnce) {
    TestWorld tw({{"scenes/main.json", R"({"objects": [
        {"name": "On", "components": [{"class": "Probe"}]},
        {"name": "Off", "active": false, "components": [{"class": "Probe"}]},
        {"name": "Disabled", "components": [{"class": "Probe", "enabled": false}]}
    ]})"}});
    tw.Start();
    tw.Step();
    tw->NotifyQuit();
    tw->NotifyQuit();

    Strings heard;
    for (const Probe::Entry& entry : Probe::Log()) {
        if (entry.what == "OnApplicationQuit") heard.push_back(entry.object);
    }
    EXPECT_EQ(heard, Strings{"On"});
}

}  // namespace
}  // namespace holdout::test
