// Plays the shipped game with the real executable, headless, from an input script that taps the screens'
// buttons, and reads back what a run leaves behind: the analytics file, the save store and the trace.

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/store/SqliteStore.h"
#include "tests/e2e/E2eSupport.h"
#include "tests/support/ScratchDir.h"

namespace holdout {
namespace {

using test::CommandResult;
using test::ExpectCleanLog;
using test::JsonLines;
using test::RunGame;

// The analytics calls of a run, one word each: "start 001", "win 001", "loss 001 score 0".
std::vector<std::string> Reported(const test::ScratchDir& saves) {
    std::vector<std::string> calls;
    for (const nlohmann::json& line : JsonLines(saves.Read("analytics.jsonl"))) {
        const std::string level = line.at("level");
        if (line.at("event") == "level_started") {
            calls.push_back("start " + level);
        } else {
            calls.push_back((line.at("completed").get<bool>() ? "win " : "loss ") + level + " score " +
                            std::to_string(line.at("score").get<int>()));
        }
    }
    return calls;
}

// The game's state changes in a trace: "Idle 1", "Play 1", ...
std::vector<std::string> States(const std::string& trace) {
    std::vector<std::string> states;
    for (const nlohmann::json& line : JsonLines(trace)) {
        if (line.at("event") == "state")
            states.push_back(line.at("state").get<std::string>() + " " +
                             std::to_string(line.at("level").get<int>()));
    }
    return states;
}

// A copy of the shipped data whose twelve levels are calm: the shipped managers, screens and player rig,
// but no spawner, so the enemy count stays 0 and each level is won on its first frame of play. It
// proves the level flow apart from the battle.
class CalmBuild {
public:
    CalmBuild() {
        std::filesystem::copy(HOLDOUT_SOURCE_DATA_DIR, _dir.Path() / "data",
                              std::filesystem::copy_options::recursive);
        _dir.Write("data/scenes/calm.json", R"({"objects": [
            {"name": "ManagersSpawner", "components": [{"class": "ManagersSpawner", "Managers": "Managers"}]},
            {"name": "EventSystem", "components": [{"class": "EventSystem"}, {"class": "EventSystemGuard"}]},
            {"template": "PlayerRig"},
            {"name": "EnemiesManager", "components": [{"class": "EnemiesManager"}]}
        ]})");
        std::string build = R"({"scenes": ["scenes/start.json")";
        for (int level = 1; level <= 12; ++level) build += R"(, "scenes/calm.json")";
        _dir.Write("data/build.json", build + "]}");
    }
    std::string Data() const { return _dir.File("data"); }

private:
    test::ScratchDir _dir;
};

TEST(PlaythroughTest, ThreeLevelsWonOneAfterTheOther) {
    const CalmBuild calm;
    const test::ScratchDir saves;
    const test::ScratchDir files;
    files.Write("play.txt",
                "# Each level has no enemies: a tap on the call to action wins it.\n"
                "0.5s button Managers/UI/CallToAction/StartButton\n"
                "1.0s button Managers/UI/Win/NextButton\n"
                "1.5s button Managers/UI/CallToAction/StartButton\n"
                "2.0s button Managers/UI/Win/NextButton\n"
                "2.5s button Managers/UI/CallToAction/StartButton\n"
                "3.0s button Managers/UI/Win/NextButton\n");
    const CommandResult run =
        RunGame(saves.Path().string(), "--seconds 3.5 --data " + calm.Data() + " --input " +
                                           files.File("play.txt") + " --trace " + files.File("trace.jsonl"));
    ExpectCleanLog(run);

    EXPECT_EQ(Reported(saves), (std::vector<std::string>{"start 001", "win 001 score 0", "start 002",
                                                         "win 002 score 0", "start 003", "win 003 score 0"}));
    EXPECT_EQ(States(files.Read("trace.jsonl")),
              (std::vector<std::string>{"Idle 1", "Play 1", "Win 1", "Idle 2", "Play 2", "Win 2", "Idle 3",
                                        "Play 3", "Win 3", "Idle 4"}));
    const auto store = SqliteStore::OpenSaveStore(saves.Path().string());
    EXPECT_EQ(store->Get("Level"), 4);
}

TEST(PlaythroughTest, IdleAttemptsAtTheFirstLevelAreLostToTheZombiesUntilTheSkipButtonMovesOn) {
    // Nobody shoots: each attempt ends when the zombies have struck the player down, well within the
    // 30 s it is given. The third loss offers the skip button (the managers' FailAmountForSkipButton).
    const test::ScratchDir saves;
    const test::ScratchDir files;
    files.Write("play.txt",
                "0.5s button Managers/UI/CallToAction/StartButton\n"
                "30s button Managers/UI/Fail/RetryButton\n"
                "31s button Managers/UI/CallToAction/StartButton\n"
                "60s button Managers/UI/Fail/RetryButton\n"
                "61s button Managers/UI/CallToAction/StartButton\n"
                "90s button Managers/UI/Fail/SkipButton\n");
    const CommandResult run =
        RunGame(saves.Path().string(),
                "--seconds 91 --input " + files.File("play.txt") + " --trace " + files.File("trace.jsonl"));
    ExpectCleanLog(run);

    EXPECT_EQ(Reported(saves),
              (std::vector<std::string>{"start 001", "loss 001 score 0", "start 001", "loss 001 score 0",
                                        "start 001", "loss 001 score 0"}));
    EXPECT_EQ(States(files.Read("trace.jsonl")),
              (std::vector<std::string>{"Idle 1", "Play 1", "Fail 1", "Idle 1", "Play 1", "Fail 1", "Idle 1",
                                        "Play 1", "Fail 1", "Idle 2"}));
    int strikes = 0;
    int deaths = 0;
    for (const nlohmann::json& line : JsonLines(files.Read("trace.jsonl"))) {
        strikes += line.at("event") == "zombie_strike";
        deaths += line.at("event") == "player_death";
    }
    EXPECT_GT(strikes, 0);
    EXPECT_EQ(deaths, 3);
    EXPECT_EQ(SqliteStore::OpenSaveStore(saves.Path().string())->Get("Level"), 2) << "skipped";
}

TEST(PlaythroughTest, QuittingDuringPlayReportsALossWithTheScoreSoFar) {
    // The shooting range has no enemy count, so an attempt there stays in play until the run ends. It
    // is not in the build: opened by name, it runs after the build's thirteen scenes, as level 13 of
    // this run, and the run leaves the saves as they were.
    const test::ScratchDir saves;
    SqliteStore::OpenSaveStore(saves.Path().string())->Set("Level", 2);
    const test::ScratchDir files;
    files.Write("play.txt", "0.5s button Managers/UI/CallToAction/StartButton\n");
    const CommandResult run =
        RunGame(saves.Path().string(), "--scene range --frames 60 --input " + files.File("play.txt") +
                                           " --trace " + files.File("trace.jsonl"));
    ExpectCleanLog(run);

    EXPECT_EQ(Reported(saves), (std::vector<std::string>{"start 013", "loss 013 score 0"}));
    EXPECT_EQ(States(files.Read("trace.jsonl")), (std::vector<std::string>{"Idle 13", "Play 13"}));
    EXPECT_EQ(SqliteStore::OpenSaveStore(saves.Path().string())->Get("Level"), 2);
}

}  // namespace
}  // namespace holdout
