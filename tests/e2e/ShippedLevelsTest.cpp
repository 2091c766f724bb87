// The shipped levels as the battle relies on them: every level has the parts a battle needs, and the
// levels get harder one after the other. Then the first level played headless through the real
// executable, read back from its trace.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/enemies/EnemiesManager.h"
#include "game/enemies/EnvSpawner.h"
#include "game/enemies/ZombieTargets.h"
#include "game/enemies/ZombiesSpawner.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/scene/Content.h"
#include "platform/scene/FileSource.h"
#include "platform/scene/Template.h"
#include "tests/e2e/E2eSupport.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/TestWorld.h"

namespace holdout {
namespace {

// Gathers the components of type T under all the root objects into one list, by handing the same
// vector to each root in turn. The pointers lead into the template's own objects, so they are good
// only while the template lives.
template <typename T>
std::vector<T*> InScene(const Template& scene) {
    std::vector<T*> found;
    for (const auto& root : scene.Roots()) root->GetComponentsInChildren(found, true);
    return found;
}

// The spawners of the shipped levels, in play order.
std::vector<const ZombiesSpawner*> ShippedSpawners(const Content& content) {
    std::vector<const ZombiesSpawner*> spawners;
    // Starts at 1 because scene 0 is the start scene, and passes over other scenes that are not
    // levels. Build order is kept, since the caller compares neighbours.
    for (int index = 1; index < content.SceneCount(); ++index) {
        if (!content.ScenePath(index).starts_with("scenes/level")) continue;
        const Template& scene = content.Scene(index);
        SCOPED_TRACE(content.ScenePath(index));
        const std::vector<ZombiesSpawner*> spawner = InScene<ZombiesSpawner>(scene);
        EXPECT_EQ(spawner.size(), 1u);
        EXPECT_EQ(InScene<EnemiesManager>(scene).size(), 1u);
        EXPECT_EQ(InScene<EnvSpawner>(scene).size(), 1u) << "dressed";
        int cameras = 0;
        // Other cameras are allowed; only those tagged MainCamera count towards the one expected.
        for (const Camera* camera : InScene<Camera>(scene))
            cameras += camera->Object().GetTagName() == "MainCamera";
        EXPECT_EQ(cameras, 1) << "the player's view";

        const std::vector<ZombieTargets*> targets = InScene<ZombieTargets>(scene);
        EXPECT_EQ(targets.size(), 1u);
        // A failed EXPECT does not end the function, so the size is checked again before the first
        // element is used.
        if (targets.size() == 1) {
            const SceneObject* places = targets[0]->TargetsContainer.Get();
            EXPECT_NE(places, nullptr);
            if (places) {
                EXPECT_GE(targets[0]->AttackingPositions, 1);
                // Strictly fewer, so with 4 places at most 3 may be for attacking and one is left
                // for waiting.
                EXPECT_LT(targets[0]->AttackingPositions, static_cast<int>(places->ChildCount()))
                    << "attack places and at least one waiting place";
            }
        }
        // A level without exactly one spawner has already failed the test above. Leaving it out
        // avoids indexing an empty list, though later levels then move down one place in the
        // result.
        if (spawner.size() != 1) continue;
        const ZombiesSpawner& s = *spawner[0];
        EXPECT_GE(s.StartPositions->ChildCount(), 2u) << "random spawn points";
        // There must be at least as many close places as zombies in the start group: a StartAmount
        // of 3 needs 3 children.
        EXPECT_GE(static_cast<int>(s.StartPositionsClose->ChildCount()), s.StartAmount);
        // The total includes the start group, so it can't be smaller.
        EXPECT_GE(s.TotalAmount, s.StartAmount);
        EXPECT_LE(s.FrequencyLow, s.FrequencyHigh);
        EXPECT_GT(s.LifespanLow, 0.0f);
        EXPECT_LE(s.LifespanLow, s.LifespanHigh);
        EXPECT_GE(s.GiantOccurence, 0.0f);
        EXPECT_LE(s.GiantOccurence, 1.0f);
        EXPECT_TRUE(s.ZombiePrefab);
        spawners.push_back(&s);
    }
    return spawners;
}

// Neighbouring levels may be equal in any of these numbers, so the loop alone would accept twelve
// identical levels. The strict checks after it, between the first and last level, demand a real
// rise.
TEST(ShippedLevelsTest, EveryLevelHoldsABattleAndEachIsNoEasierThanTheOneBefore) {
    test::RegisterAllClasses();
    // Must outlive the list of spawners below, which points into its scenes.
    Content content(std::make_unique<DirectorySource>(HOLDOUT_SOURCE_DATA_DIR));
    content.LoadAll();
    const std::vector<const ZombiesSpawner*> levels = ShippedSpawners(content);
    // Stops the test here when levels are missing, since front() and back() need a list that isn't
    // empty.
    ASSERT_GE(levels.size(), 12u);

    for (std::size_t i = 1; i < levels.size(); ++i) {
        // The index counts from 0, so entry 1 is reported as level 2 and is compared with level 1.
        SCOPED_TRACE("level " + std::to_string(i + 1));
        EXPECT_GE(levels[i]->TotalAmount, levels[i - 1]->TotalAmount) << "zombies";
        EXPECT_LE(levels[i]->FrequencyHigh, levels[i - 1]->FrequencyHigh) << "pauses";
        EXPECT_GE(levels[i]->LifespanHigh, levels[i - 1]->LifespanHigh) << "life";
        EXPECT_GE(levels[i]->GiantOccurence, levels[i - 1]->GiantOccurence) << "giants";
    }
    EXPECT_GT(levels.back()->TotalAmount, levels.front()->TotalAmount);
    EXPECT_LT(levels.back()->FrequencyLow, levels.front()->FrequencyLow);
    EXPECT_EQ(levels.front()->GiantOccurence, 0.0f) << "no giants at first";
    // With 12 levels this is index 6, the seventh level.
    EXPECT_GT(levels[levels.size() / 2]->GiantOccurence, 0.0f) << "giants from a middle level on";
}

// The script only starts the level and never fires. The spawns in the trace are then held against
// the numbers of the same scene, loaded here in the test's own process.
TEST(ShippedLevelsTest, TheFirstLevelsZombiesComeAsItsSpawnerSays) {
    const test::ScratchDir saves;
    const test::ScratchDir files;
    files.Write("play.txt", "0.5s button Managers/UI/CallToAction/StartButton\n");
    const test::CommandResult run =
        test::RunGame(saves.Path().string(), "--seconds 30 --input " + files.File("play.txt") + " --trace " +
                                                 files.File("trace.jsonl"));
    test::ExpectCleanLog(run);

    // The numbers of data/scenes/level01.json.
    test::RegisterAllClasses();
    Content content(std::make_unique<DirectorySource>(HOLDOUT_SOURCE_DATA_DIR));
    // The reference stays valid after the temporary vector is gone, because the spawner itself
    // belongs to the content.
    const ZombiesSpawner& level = *InScene<ZombiesSpawner>(content.Scene(1)).front();

    // Both start at values no traced time takes: a negative play means that the level has not
    // started, and an end of 1e9 that it was neither won nor lost.
    double play = -1.0;
    double end = 1e9;
    std::vector<double> spawns;
    std::vector<nlohmann::json> startGroup;
    for (const nlohmann::json& line : test::JsonLines(files.Read("trace.jsonl"))) {
        if (line.at("event") == "state") {
            if (line.at("state") == "Play") play = line.at("time").get<double>();
            // Keeps the earliest end should more than one be traced.
            if (line.at("state") == "Win" || line.at("state") == "Fail")
                end = std::min(end, line.at("time").get<double>());
        }
        if (line.at("event") != "zombie_spawned") continue;
        EXPECT_FALSE(line.at("giant").get<bool>()) << line;
        EXPECT_GE(line.at("life").get<float>(), level.LifespanLow) << line;
        EXPECT_LE(line.at("life").get<float>(), level.LifespanHigh) << line;
        // Relies on the trace being in time order: a spawn read before the Play line belongs to
        // the start group, and a later one is a timed spawn.
        if (play < 0) {
            startGroup.push_back(line);
        } else {
            EXPECT_GE(line.at("z").get<float>(), 15.0f) << "a random spawn comes from afar: " << line;
            spawns.push_back(line.at("time").get<double>());
        }
    }
    ASSERT_GE(play, 0.0) << "the level was started";
    EXPECT_EQ(static_cast<int>(startGroup.size()), level.StartAmount) << "made before the tap";
    for (const nlohmann::json& line : startGroup) EXPECT_LT(line.at("z").get<float>(), 15.0f) << line;

    ASSERT_FALSE(spawns.empty());
    // The first pause is measured from the start of play, each later one from the spawn before it.
    double last = play;
    for (double time : spawns) {
        EXPECT_GE(time - last, level.FrequencyLow) << time;
        // A spawn can only happen on a frame, so it may come a little after its pause has run out.
        // The 0.05 s allowed is three frames at 60 a second.
        EXPECT_LE(time - last, level.FrequencyHigh + 0.05) << time;
        last = time;
    }
    EXPECT_LE(static_cast<int>(startGroup.size() + spawns.size()), level.TotalAmount);
    // True only if end still holds its initial 1e9. An attempt that was won or lost sooner may
    // have stopped short of the total, so for it only the upper bound above applies.
    if (end > 1e8) {
        EXPECT_EQ(static_cast<int>(startGroup.size() + spawns.size()), level.TotalAmount)
            << "in half a minute of play every zombie of the level has come";
    }
}

}  // namespace
}  // namespace holdout
