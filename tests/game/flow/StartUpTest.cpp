/*
 * Checks that the managers come up once wherever the game is opened and outlive scene loads, while
 * a level's own singleton is replaced along with its level. Scenes held in memory give each level
 * a spawner, a keeper singleton and a guarded event system, so each load offers a second copy of
 * something that should exist once. Handles taken before a load show whether the same object is
 * still there afterwards. The last test repeats the counts on the game's real data.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/flow/GameManager.h"
#include "game/flow/SingletonBaseClass.h"
#include "platform/core/Registry.h"
#include "platform/ui/EventSystem.h"
#include "tests/support/TestWorld.h"

namespace holdout {
namespace {

// A level's own manager, counting its set-up calls.
class LevelKeeper : public SingletonBaseClass<LevelKeeper> {
public:
    // Shared by all instances, so it also counts keepers that are gone by now. The fixture sets it
    // back to 0 before each test.
    static inline int awakes = 0;

protected:
    void AwakeCustom() override { ++awakes; }
};

// An unrelated component that shares an object with a singleton.
class Bystander : public Component {};

void RegisterProbes() {
    // The set-up calls this before each test, but a function-local static is initialised once per
    // process, so the classes are added to the registry a single time.
    static const bool registered = [] {
        Registry::Get().Add<LevelKeeper>("LevelKeeper");
        Registry::Get().Add<Bystander>("Bystander");
        return true;
    }();
    (void)registered;
}

constexpr const char* ManagersTemplate = R"({
    "root": {
        "name": "Managers",
        "components": [{"class": "DontDestroyOnLoad"}, {"class": "GameManager"}],
        "children": [{"name": "EventSystem", "components": [{"class": "EventSystem"}, {"class": "EventSystemGuard"}]}]
    }
})";

// A level with its own manager, its own spawner and its own guarded event system.
constexpr const char* Level = R"({
    "objects": [
        {"name": "Spawner", "components": [{"class": "ManagersSpawner", "Managers": "Managers"}]},
        {"name": "Keeper", "components": [{"class": "LevelKeeper"}]},
        {"name": "EventSystem", "components": [{"class": "EventSystem"}, {"class": "EventSystemGuard"}]}
    ]
})";

// Build index 0 is the start scene; 1 and 2 are levels with the same text.
test::TestWorld::Files GameFiles() {
    return {
        {"build.json", R"({"scenes": ["scenes/start.json", "scenes/level1.json", "scenes/level2.json"]})"},
        {"scenes/start.json",
         R"({"objects": [{"name": "Spawner", "components": [{"class": "ManagersSpawner", "Managers": "Managers"}]}]})"},
        {"scenes/level1.json", Level},
        {"scenes/level2.json", Level},
        {"templates/Managers.json", ManagersTemplate},
    };
}

int CountGameManagers(const World& world) {
    std::vector<GameManager*> found;
    // The flag takes in inactive objects too, so a second copy that was merely switched off would
    // still be counted.
    world.FindComponents(found, true);
    return static_cast<int>(found.size());
}

int CountActiveEventSystems(const World& world) {
    std::vector<EventSystem*> found;
    // Without the flag, event systems switched off by their guard are left out.
    world.FindComponents(found);
    return static_cast<int>(found.size());
}

class StartUpTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::RegisterAllClasses();
        RegisterProbes();
        LevelKeeper::awakes = 0;
    }
};

TEST_F(StartUpTest, StartSceneBringsTheManagersUpOnceAndLevelLoadsKeepThem) {
    test::TestWorld game(GameFiles());
    game.Start(0);
    ASSERT_NE(GameManager::Instance(), nullptr);
    const Handle<GameManager> managers(GameManager::Instance());
    // The instance is static and could outlast a world, so this makes sure it belongs to the one
    // just built.
    EXPECT_EQ(&GameManager::Instance()->Object().GetScene()->GetWorld(), &game.GetWorld());
    // Scene loads replace the active scene, and the managers survive because they live in a
    // separate one.
    EXPECT_EQ(GameManager::Instance()->Object().GetScene(), &game->KeepAliveScene());

    for (int load = 0; load < 6; ++load) {
        // Goes through scenes 1, 2, 1, 2, 1, 2, so levels are also entered again after they were
        // left.
        ASSERT_TRUE(game->LoadScene(1 + load % 2));
        // The scene changes in the first step; the second gives the new level's components a frame
        // before the counts.
        game.Step(2);
        EXPECT_EQ(game->ActiveSceneIndex(), 1 + load % 2);
        EXPECT_EQ(CountGameManagers(game.GetWorld()), 1) << "after load " << load;
        EXPECT_EQ(GameManager::Instance(), managers.Get()) << "the first managers stay";
        EXPECT_EQ(CountActiveEventSystems(game.GetWorld()), 1) << "the level's event system gives way";
    }
}

TEST_F(StartUpTest, LevelStartedByItselfBringsTheManagersAndTheNextLevelKeepsThem) {
    test::TestWorld game(GameFiles());
    // Opens level 1 directly, so the managers come from that level's spawner and not from the
    // start scene. Level 2 has a spawner as well, which must add nothing.
    game.Start(1);
    ASSERT_NE(GameManager::Instance(), nullptr);
    const Handle<GameManager> managers(GameManager::Instance());
    game.Step();
    game->LoadScene(2);
    game.Step();
    EXPECT_EQ(GameManager::Instance(), managers.Get());
    EXPECT_EQ(CountGameManagers(game.GetWorld()), 1);
}

TEST_F(StartUpTest, EachLevelsOwnSingletonTakesThePlaceOfTheDestroyedOne) {
    test::TestWorld game(GameFiles());
    game.Start(1);
    const Handle<LevelKeeper> first(LevelKeeper::Instance());
    ASSERT_TRUE(first);
    game->LoadScene(2);
    game.Step();
    EXPECT_FALSE(first) << "the old level's keeper went with its level";
    ASSERT_NE(LevelKeeper::Instance(), nullptr);
    EXPECT_EQ(LevelKeeper::Instance()->Object().GetScene()->BuildIndex(), 2);
    // One set-up for each level's keeper: the second is accepted because the first went with its
    // scene.
    EXPECT_EQ(LevelKeeper::awakes, 2);
}

TEST_F(StartUpTest, DuplicateSingletonRemovesItsWholeObjectAndNeverSetsUp) {
    test::TestWorld game({{"scenes/main.json", R"({"objects": [
        {"name": "First", "components": [{"class": "LevelKeeper"}]},
        {"name": "Second", "components": [{"class": "Bystander"}, {"class": "LevelKeeper"}]}
    ]})"}});
    game.Start();
    const Handle<LevelKeeper> first(LevelKeeper::Instance());
    // Looked up before any Step, so the removal has to happen during Start. The Bystander goes
    // with it, as the whole object is removed and not just the duplicate component.
    EXPECT_EQ(game->FindObject("Second"), nullptr) << "removed before its first frame";
    EXPECT_EQ(game->FindComponent<Bystander>(true), nullptr);
    game.Step();
    EXPECT_EQ(LevelKeeper::Instance(), first.Get());
    EXPECT_EQ(&LevelKeeper::Instance()->Object(), game->FindObject("First"));
    // The duplicate was turned away before its own set-up, so the count stays at the first
    // keeper's 1.
    EXPECT_EQ(LevelKeeper::awakes, 1);
}

TEST_F(StartUpTest, TwoGuardedEventSystemsOnOneFrameLeaveExactlyOneActive) {
    const std::string guarded =
        R"({"name": "%", "components": [{"class": "EventSystem"}, {"class": "EventSystemGuard"}]})";
    auto named = [&](const char* name) {
        std::string text = guarded;
        // Puts the object's name in place of the % mark.
        text.replace(text.find('%'), 1, name);
        return text;
    };
    test::TestWorld game(test::TestWorld::Files{
        {"scenes/main.json", "{\"objects\": [" + named("A") + ", " + named("B") + "]}"}});
    game.Start();
    game.Step();
    EXPECT_EQ(CountActiveEventSystems(game.GetWorld()), 1);
    // Once A has switched itself off, B's guard finds a single active event system and leaves its
    // own on.
    EXPECT_FALSE(game->FindObject("A")->IsActiveSelf()) << "the first guard to run sees two and gives way";
    EXPECT_TRUE(game->FindObject("B")->IsActiveSelf());

    // A guard runs once: a third event system later is not its business.
    SceneObject& late = game->CreateObject("Late");
    late.AddComponent<EventSystem>();
    game.Step(2);
    // B and Late. The new object has no guard of its own, and B's has already run.
    EXPECT_EQ(CountActiveEventSystems(game.GetWorld()), 2);
}

TEST(ShippedDataTest, LoadsAndKeepsOneManagersCopyAcrossEveryLevel) {
    test::RegisterAllClasses();
    Content content(std::make_unique<DirectorySource>(HOLDOUT_SOURCE_DATA_DIR));
    ASSERT_NO_THROW(content.LoadAll());
    // The start scene and at least two levels, so that the loads below move between different
    // levels.
    ASSERT_GE(content.SceneCount(), 3);
    World world(content);
    // Takes effect at once, without a Step, unlike the LoadScene calls in the loop.
    world.LoadSceneNow(0);
    // The second round adds the way back from the last level to scene 1.
    for (int round = 0; round < 2; ++round) {
        for (int scene = 1; scene < content.SceneCount(); ++scene) {
            world.LoadScene(scene);
            world.Step();
            world.Step();
            EXPECT_EQ(CountGameManagers(world), 1);
            EXPECT_EQ(CountActiveEventSystems(world), 1);
        }
    }
}

}  // namespace
}  // namespace holdout
