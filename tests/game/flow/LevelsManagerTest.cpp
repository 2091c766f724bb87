/*
 * Runs the game in a test world and checks which scene a saved level opens. Most tests save a
 * level with PlayerPrefsManager, start the game, and then read the active scene, the saved level
 * and `announced`, the list of levels the game has reported. The announcement comes within the
 * call that changes the level, and the scene follows with the next Step, so the order of calls and
 * checks matters. Two tests build a TestWorld of their own: one whose loader is the bare base
 * class, one to load builds with good and bad loop offsets.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/flow/GameManager.h"
#include "game/flow/LevelsManagerParent.h"
#include "game/flow/PlayerPrefsManager.h"
#include "platform/core/Log.h"
#include "platform/scene/LoadError.h"
#include "tests/support/FlowFixture.h"

namespace holdout::test {
namespace {

// Keeps every log line written while it lives.
class LogLines {
public:
    // The callback holds `this` and reads _level for each line, so the object must stay at one
    // address; a copy would also remove the same listener twice.
    LogLines() {
        _id = Log::AddListener([this](LogLevel level, std::string_view text) {
            if (level == _level) lines.emplace_back(text);
        });
    }
    // The level is set after the delegated constructor has registered the listener, which works
    // because the callback reads _level when a line arrives.
    explicit LogLines(LogLevel level) : LogLines() { _level = level; }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;
    // This runs before `lines` is destroyed, so no log line can reach a dead vector.
    ~LogLines() { Log::RemoveListener(_id); }

    std::vector<std::string> lines;

private:
    int _id = 0;
    LogLevel _level = LogLevel::Info;
};

// Matched as a whole line: if the logged text changes, the test that counts it fails, while the
// test that expects its absence goes on passing.
constexpr const char* TestingLine =
    "You are testing a specific level so the pelmora prefab is not present, launch the game from the Main "
    "scene to prevent this.";

using LevelsManagerTest = FlowTest;

TEST_F(LevelsManagerTest, SavedLevelsPlayTheirSceneThenLoopOverTheBuildsTail) {
    struct Case {
        int level;
        // With offset k, levels from 10 on cycle through scenes k to 9: k + (level - 10) % (10 -
        // k). Level 17 gives 1 + 7 % 9 = 8 with offset 1, and 3 + 7 % 7 = 3 with offset 3.
        int sceneWithOffset1;
        int sceneWithOffset3;
        // The level divided by the 10 scenes in whole numbers, whatever the offset: 19 gives 1 and
        // 20 gives 2.
        int zoningIndex;
    };
    // A build of 10 scenes: the start scene and levels 1 to 9.
    const Case cases[] = {
        {1, 1, 1, 0},  {9, 9, 9, 0},  {10, 1, 3, 1}, {11, 2, 4, 1}, {16, 7, 9, 1}, {17, 8, 3, 1},
        {18, 9, 4, 1}, {19, 1, 5, 1}, {20, 2, 6, 2}, {0, 1, 1, 0},  // below the first level: read as level 1
    };
    for (const int offset : {1, 3}) {
        StartGame({.scenes = 10, .loopScenesOffset = offset});
        for (const Case& c : cases) {
            PlayerPrefsManager::SaveLevel(c.level);
            // Drops what the opening and earlier cases announced, so that exactly one entry is
            // expected below.
            announced.clear();
            Game().NextLevel();
            EXPECT_EQ(announced, std::vector<int>{std::max(c.level, 1)})
                << "announced before the scene exists";
            Step();
            const int scene = offset == 1 ? c.sceneWithOffset1 : c.sceneWithOffset3;
            EXPECT_EQ((*world)->ActiveSceneIndex(), scene) << "level " << c.level << ", offset " << offset;
            EXPECT_EQ(Game().GetZoningIndex(), c.zoningIndex) << "level " << c.level;
            EXPECT_EQ(Game().GetCurrentGameState(), GameState::Idle);
        }
    }
}

TEST_F(LevelsManagerTest, OpeningInTheStartSceneLoadsTheSavedLevel) {
    PlayerPrefsManager::SaveLevel(3);
    // Made before StartGame, so that lines logged while the game opens are caught too.
    LogLines info;
    StartGame();
    EXPECT_EQ((*world)->ActiveSceneIndex(), 3);
    EXPECT_EQ(announced, std::vector<int>{3});
    EXPECT_EQ(PlayerPrefsManager::GetLevel(), 3);
    for (const std::string& line : info.lines) EXPECT_NE(line, TestingLine);
}

TEST_F(LevelsManagerTest, OpeningInALevelScenePlaysThatSceneAsTheSavedLevel) {
    PlayerPrefsManager::SaveLevel(3);
    LogLines info;
    StartGame({}, 2);
    // Taken before the Step: a reload would replace the object and empty this handle, even though
    // the new scene has an object of the same name.
    const Handle<SceneObject> level((*world)->FindObject("Scene2"));
    Step();
    EXPECT_TRUE(level) << "the open level is played, not loaded again";
    EXPECT_EQ(announced, std::vector<int>{2});
    // The open scene wins over the saved level: 3 is overwritten with 2.
    EXPECT_EQ(PlayerPrefsManager::GetLevel(), 2);
    EXPECT_EQ(LabelAt("Managers/UI/LevelText"), "Level 02");
    EXPECT_EQ(std::count(info.lines.begin(), info.lines.end(), TestingLine), 1);
}

TEST_F(LevelsManagerTest, LoadingByIndexSavesAndAnnouncesTheIndex) {
    StartGame({.scenes = 6});
    // Play starts first, so that the CTA screen and the Idle state below are the work of the load
    // and not left from the opening.
    Game().StartLevel();
    Game().LoadLevelImmediate(4);
    // The 1 comes from the opening with no level saved, the 4 from the load.
    EXPECT_EQ(announced, (std::vector<int>{1, 4}));
    EXPECT_EQ(PlayerPrefsManager::GetLevel(), 4);
    EXPECT_TRUE(Shown("Managers/UI/ScreenCTA")) << "the screens are reset";
    Step();
    EXPECT_EQ((*world)->ActiveSceneIndex(), 4);
    EXPECT_EQ(Game().GetCurrentGameState(), GameState::Idle);
}

TEST_F(LevelsManagerTest, ALoaderWithoutItsOperationsLogsEachAndTheGameGoesOn) {
    // The component is the base class itself, so calls reach its own bodies, which log an error
    // and let the caller go on.
    world = std::make_unique<TestWorld>(
        TestWorld::Files{{"scenes/main.json", R"({"objects": [{"name": "Managers", "components": [
            {"class": "LevelsManagerParent"}, {"class": "GameManager", "LevelManager": "Managers"}]}]})"}});
    LogLines errors(LogLevel::Error);
    world->Start();
    Step(2);
    EXPECT_EQ(Game().GetZoningIndex(), 0);
    Game().LoadLevelImmediate(0);
    Game().NextLevel();
    Step();
    // The list is exact and in call order: the opening, GetZoningIndex, LoadLevelImmediate, then
    // NextLevel.
    EXPECT_EQ(errors.lines,
              (std::vector<std::string>{
                  "LevelsManagerParent.LoadLevelOnOpening is not implemented by this level loader",
                  "LevelsManagerParent.GetCurrentZoningIndex is not implemented by this level loader",
                  "LevelsManagerParent.LoadLevelByIndex is not implemented by this level loader",
                  "LevelsManagerParent.LoadLevelFromPlayerPrefs is not implemented by this level loader",
              }));
}

TEST_F(LevelsManagerTest, LoopScenesOffsetMustLeaveTheStartSceneOutAndAtLeastOneSceneIn) {
    struct Case {
        int scenes;
        int offset;
        std::string error;
    };
    // The error leads with the file, the JSON path of the value and the class that refused it.
    const std::string place = "scenes/scene0.json: /objects/0/components/0/LoopScenesOffset: LevelsManager: ";
    const Case cases[] = {
        {10, 1, ""},
        {10, 9, ""},
        {10, 0, place + "expected a number of scenes from 1 to 9 to leave out of the level loop, got 0"},
        {10, 10, place + "expected a number of scenes from 1 to 9 to leave out of the level loop, got 10"},
        {10, -1, place + "expected a number of scenes from 1 to 9 to leave out of the level loop, got -1"},
        {1, 1, place + "the build has 1 scene, and levels need at least one scene after the start scene"},
    };
    for (const Case& c : cases) {
        TestWorld::Files files;
        std::string build;
        for (int scene = 0; scene < c.scenes; ++scene) {
            const std::string path = "scenes/scene" + std::to_string(scene) + ".json";
            build += (scene ? ", \"" : "\"") + path + "\"";
            files[path] = R"({"objects": []})";
        }
        files["build.json"] = R"({"scenes": [)" + build + "]}";
        // Replaces the empty scene 0 written by the loop with one that holds the loader.
        files["scenes/scene0.json"] = R"({"objects": [{"name": "Loader", "components": [
            {"class": "LevelsManager", "LoopScenesOffset": )" +
                                      std::to_string(c.offset) + "}]}]}";
        TestWorld game(files);
        std::string error;
        // The text stays empty when loading succeeds, as expected for offsets 1 and 9, the two
        // ends of the allowed range.
        try {
            game.GetContent().LoadAll();
        } catch (const LoadError& e) {
            error = e.what();
        }
        EXPECT_EQ(error, c.error) << c.scenes << " scenes, offset " << c.offset;
    }
}

}  // namespace
}  // namespace holdout::test
