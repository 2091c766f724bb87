/*
 * Runs a ZombiesSpawner inside the game's flow and checks how many zombies appear, when, where and
 * with what life. Open turns the numbers of a Level into a scene and a template, starts the world
 * and steps two frames, which is enough for the start group to be made. A test then starts the
 * level and steps 60 frames a second while the random spawns follow. The results are read from the
 * zombies found in the world, in the order they were made, so the start group comes before the
 * random spawns.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/enemies/ShootableParent.h"
#include "game/enemies/Zombie.h"
#include "game/enemies/ZombieTarget.h"
#include "game/flow/GameManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "tests/support/FlowFixture.h"

namespace holdout {
namespace {

// One zombie as the spawner sees it.
struct Made {
    glm::vec3 position;
    float heading;
    float life;
    bool giant;
};

// A level with a spawner whose numbers the test sets, and a zombie template whose Zombie is switched
// off: the spawner's own calls still reach it, but it does not walk.
struct Level {
    // Includes the start group: a total of 6 with 2 start zombies leaves 4 random spawns.
    int total = 6;
    int start = 2;
    // Bounds of the pause between random spawns, in seconds. Equal bounds make it fixed, which
    // lets a test work out how many frames a number of spawns takes.
    float pauseLow = 1.0f;
    float pauseHigh = 1.0f;
    float giant = 0.0f;
    int spawnPoints = 2;
    int startPositions = 2;
};

std::string SpawnerScene(const Level& level) {
    // Lists count points 4 units apart along x, named by prefix and index: F3 with z = 20 is at
    // (12, 0, 20).
    auto points = [](const char* prefix, int count, float z) {
        std::string text;
        for (int i = 0; i < count; ++i) {
            text += std::string(i ? ", " : "") + R"({"name": ")" + prefix + std::to_string(i) +
                    R"(", "position": [)" + std::to_string(4 * i) + ", 0, " + std::to_string(z) + "]}";
        }
        return text;
    };
    // The random spawns use the Far points at z = 20, the start group the Near ones at z = 8, so a
    // zombie's position tells which group it belongs to.
    return R"({"objects": [
        {"name": "Spawner", "components": [{"class": "ManagersSpawner", "Managers": "Managers"}]},
        {"name": "EnemiesManager", "components": [{"class": "EnemiesManager"}]},
        {"name": "ZombiesSpawner", "components": [{"class": "ZombiesSpawner",
            "TotalAmount": )" +
           std::to_string(level.total) + R"(, "StartAmount": )" + std::to_string(level.start) +
           R"(, "FrequencyLow": )" + std::to_string(level.pauseLow) + R"(, "FrequencyHigh": )" +
           std::to_string(level.pauseHigh) +
           R"(, "LifespanLow": 20, "LifespanHigh": 30, "GiantOccurence": )" + std::to_string(level.giant) +
           R"(,
            "StartPositions": "ZombiesSpawner/Far", "StartPositionsClose": "ZombiesSpawner/Near", "ZombiePrefab": "Zombie"}],
         "children": [{"name": "Far", "children": [)" +
           points("F", level.spawnPoints, 20) + R"(]}, {"name": "Near", "children": [)" +
           points("N", level.startPositions, 8) + R"(]}]}
    ]})";
}

class ZombiesSpawnerTest : public test::FlowTest {
protected:
    void Open(const Level& level) {
        test::TestWorld::Files files = test::FlowGameFiles({});
        files["scenes/scene1.json"] = SpawnerScene(level);
        // The template's life of 1 lies outside the spawner's range of 20 to 30, so a zombie whose
        // life was not set would be noticed.
        files["templates/Zombie.json"] = R"({"root": {"name": "Zombie", "components": [
            {"class": "ShootableParent", "Lifespan": 1},
            {"class": "Zombie", "enabled": false, "ShootableSelf": "Zombie"}]}})";
        world = std::make_unique<test::TestWorld>(files);
        world->Start(0);
        Step(2);
    }

    // Every zombie in the level, in the order they were made.
    std::vector<Made> Zombies() const {
        std::vector<Zombie*> found;
        (*world)->FindComponents(found, true);
        std::vector<Made> made;
        for (const Zombie* zombie : found) {
            // A giant is recognised by its scale, which is above 1.
            const Transform& transform = zombie->GetTransform();
            made.push_back({transform.GetPosition(), transform.GetEulerAngles().y,
                            zombie->ShootableSelf->Lifespan, transform.GetLocalScale().x > 1.0f});
        }
        return made;
    }

    // The spawn point (index of "F<i>", at x = 4 i) of each random spawn.
    std::vector<int> RandomPoints(std::size_t startGroup) const {
        std::vector<int> points;
        const std::vector<Made> made = Zombies();
        // Dividing x by the spacing of 4 gives the point's index back: x = 12 is F3. This works
        // because random spawns stand exactly on their point; start zombies may be shifted and are
        // skipped.
        for (std::size_t i = startGroup; i < made.size(); ++i)
            points.push_back(static_cast<int>(made[i].position.x / 4));
        return points;
    }
};

TEST_F(ZombiesSpawnerTest, StartGroupStandsNearThePlayerBeforeTheLevelIsStarted) {
    // Three start zombies are asked for but there are just two Near points, so two are made.
    Open({.total = 6, .start = 3, .startPositions = 2});
    const std::vector<Made> made = Zombies();
    ASSERT_EQ(made.size(), 2u) << "the surplus start zombie is not made";
    for (std::size_t i = 0; i < made.size(); ++i) {
        // The point itself is at (4 i, 0, 8); a start zombie may stand one whole unit off it along
        // x, z or both, towards the negative side.
        const glm::vec3 offset = made[i].position - glm::vec3(4.0f * static_cast<float>(i), 0, 8);
        EXPECT_TRUE(offset.x == -1.0f || offset.x == 0.0f) << offset.x;
        EXPECT_TRUE(offset.z == -1.0f || offset.z == 0.0f) << offset.z;
        EXPECT_EQ(offset.y, 0.0f);
        EXPECT_GE(made[i].life, 20.0f);
        EXPECT_LE(made[i].life, 30.0f);
        EXPECT_FALSE(made[i].giant) << "start zombies are never giants";
    }
    EXPECT_NE(made[0].heading, made[1].heading) << "each with a heading of its own";

    // Five seconds would hold several pauses of 1 s, so a clock running before play would show.
    Step(300);
    EXPECT_EQ(Zombies().size(), 2u) << "nothing more before the level is started";
    Game().StartLevel();
    Step(60);
    EXPECT_EQ(Zombies().size(), 2u) << "the first pause runs from the first frame of play";
    Step(2);
    EXPECT_EQ(Zombies().size(), 3u);

    // The random spawns bring the level up to its announced total, the start group included, and stop.
    Step(10 * 60);
    EXPECT_EQ(Zombies().size(), 6u);
}

TEST_F(ZombiesSpawnerTest, RandomSpawnsNeverRepeatAPointAndStandExactlyOnIt) {
    struct Case {
        int points;
        std::vector<int> expected;  // empty: only the rule is checked
    };
    // With two points the rules leave one possible order: not 0 first, then no repeats, hence 1,
    // 0, 1, 0. With four points the order is drawn, so just the rules are checked.
    const Case cases[] = {{2, {1, 0, 1, 0, 1, 0}}, {4, {}}};
    for (const Case& c : cases) {
        Open({.total = 40, .start = 0, .pauseLow = 0.1f, .pauseHigh = 0.1f, .spawnPoints = c.points});
        Game().StartLevel();
        // A pause of 0.1 s is 6 frames, counted as 7 to allow for rounding up to a whole frame,
        // with 30 frames to spare.
        Step(40 * 7 + 30);
        const std::vector<int> points = RandomPoints(0);
        ASSERT_EQ(points.size(), 40u);
        if (!c.expected.empty()) {
            EXPECT_EQ(std::vector<int>(points.begin(), points.begin() + 6), c.expected);
        }
        // The spawner behaves as if point 0 had been used just before the first spawn.
        EXPECT_NE(points.front(), 0) << "the first spawn never uses point 0";
        for (std::size_t i = 1; i < points.size(); ++i) {
            EXPECT_NE(points[i], points[i - 1]) << "spawn " << i << " with " << c.points << " points";
            EXPECT_TRUE(points[i] != 0 || points[i - 1] != 0);
        }
        for (const Made& made : Zombies()) {
            EXPECT_EQ(made.position, glm::vec3(made.position.x, 0, 20)) << "on the point itself";
            EXPECT_EQ(made.heading, 0.0f) << "facing along the world's forward axis";
        }
    }
}

TEST_F(ZombiesSpawnerTest, PausesAreDrawnAndTheClockStopsOutsidePlay) {
    // Even at the shortest pause, 8 s hold at most 16 spawns, so the total of 20 does not end the
    // series early.
    Open({.total = 20, .start = 0, .pauseLow = 0.5f, .pauseHigh = 1.5f});
    Game().StartLevel();
    std::vector<int> frames;
    std::size_t seen = 0;
    for (int frame = 1; frame <= 8 * 60; ++frame) {
        Step();
        if (Zombies().size() > seen) {
            seen = Zombies().size();
            frames.push_back(frame);
        }
    }
    // At the longest pause of 1.5 s, 8 s still hold five spawns.
    ASSERT_GE(frames.size(), 5u);
    for (std::size_t i = 1; i < frames.size(); ++i) {
        // The pause of 0.5 to 1.5 s is 30 to 90 frames; a spawn waits for the next whole frame,
        // which may add one.
        EXPECT_GE(frames[i] - frames[i - 1], 30) << "spawn " << i;
        EXPECT_LE(frames[i] - frames[i - 1], 91) << "spawn " << i;
    }

    // A loss stops the spawns; a new attempt at play picks the clock up where it was.
    Game().Fail();
    const std::size_t atFail = Zombies().size();
    // Longer than the longest pause, so the next spawn falls due during the loss and one frame of
    // play is enough to release it.
    Step(5 * 60);
    EXPECT_EQ(Zombies().size(), atFail);
    Game().StartLevel();
    Step();
    EXPECT_EQ(Zombies().size(), atFail + 1) << "the deadline passed while the level was lost";
}

TEST_F(ZombiesSpawnerTest, EveryRandomSpawnRollsForAGiant) {
    struct Case {
        float chance;
        int giants;
    };
    for (const Case c : {Case{0.0f, 0}, Case{1.0f, 5}}) {
        // A total of 7 less 2 start zombies leaves 5 random spawns, done well within the 120
        // frames below.
        Open({.total = 7, .start = 2, .pauseLow = 0.1f, .pauseHigh = 0.1f, .giant = c.chance});
        Game().StartLevel();
        Step(120);
        int giants = 0;
        for (const Made& made : Zombies()) {
            if (!made.giant) continue;
            ++giants;
            // A giant gets 50 to 100 life in place of the spawner's 20 to 30.
            EXPECT_GE(made.life, 50.0f);
            EXPECT_LE(made.life, 100.0f);
        }
        // At a chance of 1 the count is 5 and not 7, because the two start zombies do not roll.
        EXPECT_EQ(giants, c.giants) << "chance " << c.chance << ", the last random spawn included";
    }
}

}  // namespace
}  // namespace holdout
