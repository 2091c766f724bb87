/*
 * Tests what a scene load destroys, keeps and creates, and when. LoadScene only records a request,
 * which is carried out at the end of the frame that the next Step runs; LoadSceneNow acts at once.
 * Probes write their hooks into a shared log along with the frame number, and the tests read the
 * order of events back from it. Kept objects move on to the next scene with their sequences, calls
 * and listeners.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Sequence.h"
#include "platform/core/World.h"
#include "tests/support/Probe.h"
#include "tests/support/TestWorld.h"

namespace holdout::test {
namespace {

using Strings = std::vector<std::string>;

// Notes before it waits, so the first tick falls in the frame the sequence was started in. It
// never finishes by itself.
Sequence TickEveryFrame(Probe& probe) {
    for (;;) {
        probe.Note("tick");
        co_await WaitFrame();
    }
}

// Scene 0 holds Keeper (kept alive by the test) and Old; scene 1 holds New.
class SceneLoadTest : public ProbeTest {
protected:
    // Leaves the world after frame 1 of scene 0, with the first-frame hooks already past. The
    // listeners are added after Start, so neither vector holds an entry for the load of scene 0.
    SceneLoadTest()
        : tw({{"scenes/a.json", R"({"objects": [
                  {"name": "Keeper", "components": [{"class": "Probe"}],
                   "children": [{"name": "KeeperKid", "components": [{"class": "Probe"}]}]},
                  {"name": "Old", "components": [{"class": "Probe"}],
                   "children": [{"name": "OldKid", "components": [{"class": "Probe"}]}]}
              ]})"},
              {"scenes/b.json", R"({"objects": [{"name": "New", "components": [{"class": "Probe"}]}]})"}}) {
        EXPECT_EQ(world().ActiveSceneIndex(), -1);
        tw.Start();
        world().KeepAlive(ObjectAt(world(), "Keeper"));
        world().SubscribeSceneLoaded(ProbeAt(world(), "Keeper"),
                                     [this](int index) { keeperHeard.push_back(index); });
        world().SubscribeSceneLoaded(ProbeAt(world(), "Old"),
                                     [this](int index) { oldHeard.push_back(index); });
        tw.Step(1);
    }

    World& world() { return tw.GetWorld(); }

    TestWorld tw;
    std::vector<int> keeperHeard;
    std::vector<int> oldHeard;
};

TEST_F(SceneLoadTest, LoadReplacesTheSceneAtTheEndOfTheFrameAndKeepsKeptObjects) {
    // A handle can be asked later whether its object still exists, and Get shows whether the
    // object found under the name is the same one or a new one.
    const Handle<SceneObject> keeper(ObjectAt(world(), "Keeper"));
    Probe& kid = ProbeAt(world(), "Keeper/KeeperKid");
    kid.StartSequence(TickEveryFrame(kid));
    // Called after frame 1, so it is due at 3/60 s. That is one frame after the load, which shows
    // that a pending call survives it.
    kid.CallLater(2.0 / 60.0, [&kid] { kid.Note("later"); });
    ASSERT_TRUE(world().LoadScene(1));
    EXPECT_EQ(world().ActiveSceneIndex(), 0) << "nothing changes before the end of the frame";
    EXPECT_NE(world().FindObject("Old"), nullptr);
    // Frame 2: the old scene runs it to the end, and then the load takes place.
    tw.Step(1);

    EXPECT_EQ(world().ActiveSceneIndex(), 1);
    EXPECT_EQ(keeperHeard, std::vector<int>{1});
    EXPECT_EQ(oldHeard, std::vector<int>{}) << "the old scene's listener went with it";
    EXPECT_EQ(world().FindObject("Old"), nullptr);
    ASSERT_NE(world().FindObject("New"), nullptr);
    ASSERT_EQ(world().ActiveScene()->Roots().size(), 1u);
    ASSERT_EQ(world().KeepAliveScene().Roots().size(), 1u);
    EXPECT_EQ(world().FindObject("Keeper"), keeper.Get());
    EXPECT_NE(world().FindObject("Keeper/KeeperKid"), nullptr);

    // The old scene finished its frame, went, and then the new one came.
    for (const char* name : {"Old", "OldKid"}) {
        EXPECT_EQ(Probe::Of(name, 2), (Strings{"OnFrame", "OnLateFrame", "OnGui", "OnDisable", "OnDestroy"}))
            << name;
    }
    const Strings order = Probe::Lines({"OnDestroy", "OnCreate"});
    // Guards the iterator arithmetic below, which would step before the start of a shorter list.
    ASSERT_GE(order.size(), 3u);
    EXPECT_EQ(Strings(order.end() - 3, order.end()),
              (Strings{"Old.OnDestroy", "OldKid.OnDestroy", "New.OnCreate"}));
    // Created at the end of frame 2, too late for that frame's hooks, so New's OnFirstFrame comes
    // in frame 3.
    EXPECT_EQ(Probe::Frames("New", "OnCreate"), std::vector<std::uint64_t>{2});

    tw.Step(1);
    EXPECT_EQ(Probe::Of("New", 3), (Strings{"OnFirstFrame", "OnFrame", "OnLateFrame", "OnGui"}));
    for (const char* name : {"Keeper", "KeeperKid"}) {
        Strings hooks = Probe::Of(name, 3);
        // The task notes land among the hooks in the log; they are dropped here and checked by
        // frame number further down.
        std::erase_if(hooks, [](const std::string& what) { return what == "tick" || what == "later"; });
        EXPECT_EQ(hooks, (Strings{"OnFrame", "OnLateFrame", "OnGui"})) << name;
        EXPECT_EQ(Probe::Count(name, "OnDisable") + Probe::Count(name, "OnDestroy"), 0) << name;
    }

    // The kept objects' sequences and calls went on through the load.
    EXPECT_EQ(Probe::Frames("KeeperKid", "tick"), (std::vector<std::uint64_t>{1, 2, 3}));
    EXPECT_EQ(Probe::Frames("KeeperKid", "later"), std::vector<std::uint64_t>{3});

    // Loading the running scene again makes it afresh.
    const Handle<SceneObject> firstNew(ObjectAt(world(), "New"));
    ASSERT_TRUE(world().LoadScene(1));
    tw.Step(1);
    // The name finds an object again, but it is another one: the handle to the first New is now
    // empty.
    EXPECT_FALSE(firstNew);
    EXPECT_NE(world().FindObject("New"), nullptr);
    EXPECT_EQ(keeperHeard, (std::vector<int>{1, 1}));
    EXPECT_EQ(world().KeepAliveScene().Roots().size(), 1u);
}

// Scene 0 is already running, yet asking for it still counts as a load: the final request wins and
// Old is built anew. Keeper hears {0} and not {1, 0}, because the replaced request is never
// carried out.
TEST_F(SceneLoadTest, LaterRequestInTheSameFrameReplacesTheEarlierOne) {
    const Handle<SceneObject> old(ObjectAt(world(), "Old"));
    ASSERT_TRUE(world().LoadScene(1));
    ASSERT_TRUE(world().LoadScene(0));
    tw.Step(1);
    EXPECT_EQ(world().ActiveSceneIndex(), 0);
    EXPECT_EQ(keeperHeard, std::vector<int>{0});
    EXPECT_FALSE(old) << "scene 0 was loaded afresh";
    EXPECT_NE(world().FindObject("Old"), nullptr);
    EXPECT_EQ(world().FindObject("New"), nullptr);
}

// Scenes 0 and 1 exist, so the indices tried are the one just below the range, the one just past
// it and one far beyond.
TEST_F(SceneLoadTest, BadIndexIsRefusedAndChangesNothing) {
    int errors = 0;
    // Adds 1 for an error and 0 for other levels. The counter is a local, so the listener is
    // removed at the end of the test.
    const int listener =
        Log::AddListener([&](LogLevel level, std::string_view) { errors += level == LogLevel::Error; });
    const Handle<SceneObject> old(ObjectAt(world(), "Old"));
    for (int index : {-1, 2, 99}) {
        SCOPED_TRACE(index);
        errors = 0;
        EXPECT_FALSE(world().LoadScene(index));
        EXPECT_EQ(errors, 1);
        // A load would happen only at the end of a frame, so one has to run before it can be said
        // that nothing changed.
        tw.Step(1);
        EXPECT_EQ(world().ActiveSceneIndex(), 0);
        EXPECT_TRUE(old);
        EXPECT_EQ(keeperHeard, std::vector<int>{});
    }
    EXPECT_EQ(Probe::Count("Old", "OnDestroy"), 0);

    // A refused request leaves a good one made earlier in the frame standing.
    ASSERT_TRUE(world().LoadScene(1));
    EXPECT_FALSE(world().LoadScene(7));
    tw.Step(1);
    EXPECT_EQ(world().ActiveSceneIndex(), 1);
    Log::RemoveListener(listener);
}

// A scene of more roots than a teardown looks ahead, whose hooks reshape the trees still waiting while
// it goes: each root goes with the tree it has when its turn comes, a root made meanwhile goes too.
TEST_F(ProbeTest, TeardownFollowsTreesReshapedByItsHooks) {
    constexpr int Roots = 40;
    std::string objects;
    for (int i = 0; i < Roots; ++i) {
        const std::string n = std::to_string(i);
        // Gives each root a chain of its own, R0 / Kid0 / Leaf0 and so on, with a comma before
        // every root but the first.
        objects += (i ? "," : "") + std::string(R"({"name": "R)") + n +
                   R"(", "components": [{"class": "Probe"}], "children": [{"name": "Kid)" + n +
                   R"(", "components": [{"class": "Probe"}], "children": [{"name": "Leaf)" + n +
                   R"(", "components": [{"class": "Probe"}]}]}]})";
    }
    TestWorld tw(
        {{"scenes/a.json", R"({"objects": [)" + objects + "]}"}, {"scenes/b.json", R"({"objects": []})"}});
    tw.Start();
    tw.Step(1);
    World& world = tw.GetWorld();
    // Moves a tree that the walks ahead are halfway down, from a root nine places on, into the next root
    // to go; later a hook makes a root.
    Probe::On("R31", "OnDestroy", [](Probe& probe) {
        // Roots go from the last to the first, so R30 is next after R31. Kid22 and Leaf22
        // therefore go with R30, long before the turn of R22, where they began.
        World& w = probe.GetWorld();
        ObjectAt(w, "R22/Kid22").SetParent(&ObjectAt(w, "R30"));
    });
    Probe::On("R20", "OnDestroy",
              [](Probe& probe) { probe.GetWorld().CreateObject("Late").AddComponent<Probe>(); });
    // Marks where the log stands, so that only lines written during the teardown are compared.
    const std::size_t from = Probe::Log().size();
    world.LoadSceneNow(1);

    Strings expected;
    // Rebuilds the expected log from R39 down to R0, parents before children. R22 comes out alone,
    // since its subtree was moved; Kid22 and Leaf22 follow Leaf30 as the added child of R30. Late
    // is made while R20 goes, which makes it the last root in the list, so it comes before R19.
    for (int i = Roots - 1; i >= 0; --i) {
        const std::string n = std::to_string(i);
        expected.push_back("R" + n + ".OnDestroy");
        if (i == 22) continue;
        expected.push_back("Kid" + n + ".OnDestroy");
        expected.push_back("Leaf" + n + ".OnDestroy");
        if (i == 30) expected.insert(expected.end(), {"Kid22.OnDestroy", "Leaf22.OnDestroy"});
        if (i == 20) expected.push_back("Late.OnDestroy");
    }
    EXPECT_EQ(Probe::Lines({"OnDestroy"}, from), expected);
    // Scene 1 has no objects, so a root here would be one that outlived the old scene, such as
    // Late.
    EXPECT_TRUE(world.ActiveScene()->Roots().empty());
}

}  // namespace
}  // namespace holdout::test
