/*
 * Checks the two jobs of the enemies manager: counting enemies to decide the win, and keeping a
 * list of the zombies that exist. The count is driven by hand through SetEnemies, RemoveEnemy and
 * AddEnemy, and is judged when a frame of play is stepped. The list fills by itself as zombies are
 * instantiated, and its entries are handles that read as null once their zombie is gone.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/enemies/EnemiesManager.h"
#include "game/enemies/Zombie.h"
#include "game/flow/GameManager.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/Content.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/PersistentStore.h"
#include "tests/support/TestWorld.h"

namespace holdout {
namespace {

constexpr const char* Level = R"({"objects": [
    {"name": "Game", "components": [{"class": "GameManager"}]},
    {"name": "Enemies", "components": [{"class": "EnemiesManager"}]}
]})";

// Installs the store before a test body builds its world and removes it after that world is gone,
// so each world here lives entirely within the store's lifetime.
class EnemiesManagerTest : public ::testing::Test {
protected:
    EnemiesManagerTest() { PersistentStore::Install(&store); }
    ~EnemiesManagerTest() override { PersistentStore::Install(nullptr); }

    MemoryStore store;
};

// The final count is announced minus deaths plus added, and the level is won at exactly zero: 1 -
// 2 gives -1 and no win, 1 - 2 + 1 gives 0 and a win.
struct CountCase {
    const char* what;
    int announced;
    int deaths;  // all on one frame of play
    int added;
    bool wins;
};

TEST_F(EnemiesManagerTest, WinsOnTheFrameThePlayCountIsZero) {
    const CountCase cases[] = {
        {"nothing announced", 0, 0, 0, true},
        {"every announced zombie dies on one frame", 3, 3, 0, true},
        {"one left", 3, 2, 0, false},
        {"more deaths than announced: no floor", 1, 2, 0, false},
        {"an added enemy brings a negative count back to zero", 1, 2, 1, true},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestWorld tw({{"scenes/main.json", Level}});
        tw.Start();
        EnemiesManager& enemies = *EnemiesManager::Instance();
        GameManager& game = *GameManager::Instance();
        enemies.SetEnemies(c.announced);
        // The first row has a count of zero already here, so these idle frames show that zero
        // alone does not win.
        tw.Step(3);
        EXPECT_EQ(game.GetCurrentGameState(), GameState::Idle) << "no win outside play";

        game.StartLevel();
        // No frame runs between these calls. With 1 announced and 2 deaths the count passes
        // through zero on its way to -1 without a win, so the decision must stay with the frame
        // and not move into RemoveEnemy.
        for (int i = 0; i < c.deaths; ++i) enemies.RemoveEnemy();
        for (int i = 0; i < c.added; ++i) enemies.AddEnemy();
        tw.Step();
        EXPECT_EQ(game.GetCurrentGameState(), c.wins ? GameState::Win : GameState::Play);
    }
}

TEST_F(EnemiesManagerTest, KeepsTheZombiesInTheOrderTheyWereMadeAndSweepsTheRemovedOnesOut) {
    test::TestWorld tw(
        {{"scenes/main.json", Level},
         // Switched off, so that it stands still: it is created all the same.
         {"templates/Zombie.json",
          R"({"root": {"name": "Zombie", "components": [{"class": "Zombie", "enabled": false}]}})"}});
    tw.Start();
    const EnemiesManager& enemies = *EnemiesManager::Instance();
    auto make = [&] { return tw->Instantiate(tw.GetContent().GetTemplate("Zombie")).GetComponent<Zombie>(); };
    // A handle to a destroyed zombie yields null and still takes its place, so the result shows
    // empty entries as well as order.
    auto kept = [&] {
        std::vector<Zombie*> zombies;
        for (const Handle<Zombie>& zombie : enemies.Zombies()) zombies.push_back(zombie.Get());
        return zombies;
    };

    Zombie* first = make();
    Zombie* second = make();
    Zombie* third = make();
    EXPECT_EQ(kept(), (std::vector<Zombie*>{first, second, third}));

    tw->Destroy(second->Object());
    // The zombie is gone after this step, so the pointer second must not be followed from here on.
    tw.Step();
    EXPECT_EQ(kept(), (std::vector<Zombie*>{first, nullptr, third})) << "gone, read as empty";
    Zombie* fourth = make();
    EXPECT_EQ(kept(), (std::vector<Zombie*>{first, nullptr, third, fourth})) << "a short list is not swept";

    // Zombies come and go with three standing: the list is swept as it reaches its floor, the gone ones
    // leave it and the standing ones keep their order.
    std::vector<Zombie*> standing{first, third, fourth};
    // Each round empties one entry and adds one. Without sweeping, the four entries would grow to
    // 104 while just three zombies stand.
    for (int i = 0; i < 100; ++i) {
        tw->Destroy(standing.front()->Object());
        tw.Step();
        standing.erase(standing.begin());
        standing.push_back(make());
        ASSERT_LE(enemies.Zombies().size(), EnemiesManager::SweepFloor);
        std::vector<Zombie*> alive;
        for (Zombie* zombie : kept())
            if (zombie) alive.push_back(zombie);
        // With the empty entries left out, the list must match the standing zombies in order of
        // creation, whether or not this round swept it.
        ASSERT_EQ(alive, standing);
    }
}

}  // namespace
}  // namespace holdout
