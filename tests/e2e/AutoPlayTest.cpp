// The bot plays the shipped game with the real executable, headless, from a fresh save, and the run is
// read back from what it leaves: the analytics file, the save store and the trace.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/store/SqliteStore.h"
#include "tests/e2e/E2eSupport.h"
#include "tests/support/ScratchDir.h"

namespace holdout {
namespace {

using test::JsonLines;

// Three separate records of one run must agree: the analytics file tells how the attempt ended,
// the trace what each kill paid, and the save store what was kept. The store is opened only after
// the game process has exited.
TEST(AutoPlayTest, TheBotWinsTheFirstLevelFromAFreshSaveAndBanksEveryPointItsKillsPay) {
    const test::ScratchDir saves;
    const test::ScratchDir files;
    const test::CommandResult run =
        test::RunGame(saves.Path().string(),
                      "--autoplay --bot-attempts 1 --seconds 120 --trace " + files.File("trace.jsonl"));
    test::ExpectCleanLog(run);

    std::vector<std::string> reported;
    for (const nlohmann::json& line : JsonLines(saves.Read("analytics.jsonl"))) {
        // Only a line whose "completed" is present and true gains " won", so a lost attempt would
        // end in plain "level_finished 001" and fail the comparison below.
        reported.push_back(line.at("event").get<std::string>() + " " + line.at("level").get<std::string>() +
                           (line.contains("completed") && line.at("completed").get<bool>() ? " won" : ""));
    }
    EXPECT_EQ(reported, (std::vector<std::string>{"level_started 001", "level_finished 001 won"}));

    int points = 0;
    int kills = 0;
    for (const nlohmann::json& line : JsonLines(files.Read("trace.jsonl"))) {
        if (line.at("event") != "zombie_death") continue;
        points += line.at("points").get<int>();
        ++kills;
    }
    // Without a kill, a sum of 0 could match an empty balance and prove nothing.
    EXPECT_GT(kills, 0);
    const auto store = SqliteStore::OpenSaveStore(saves.Path().string());
    // The save started fresh, so winning level 1 leaves 2 here, and the balance is exactly the sum
    // of the traced points with nothing carried over.
    EXPECT_EQ(store->Get("Level"), 2);
    EXPECT_EQ(store->Get("Collectibles"), points);
}

// Each row pairs bad arguments with the message they must print. Two rows test how options
// combine; the others give a value outside its range, such as 46 degrees against a limit of 45.
TEST(AutoPlayTest, BotOptionsOutsideTheirRangeOrBesideAScriptAreUsageErrors) {
    const test::ScratchDir saves;
    const struct {
        const char* arguments;
        const char* message;
    } cases[] = {
        {"--autoplay --input play.txt", "--input excludes --autoplay"},
        {"--bot-reaction 0.5", "--bot-reaction requires --autoplay"},
        {"--autoplay --bot-reaction -1", "--bot-reaction: expected a number of seconds from 0 to 10"},
        {"--autoplay --bot-aim-error 46", "--bot-aim-error: expected a number of degrees from 0 to 45"},
        {"--autoplay --bot-attempts -2", "--bot-attempts: expected a number of attempts from 0 up"},
    };
    // The arguments are streamed into both checks so that a failure names its row.
    for (const auto& c : cases) {
        const test::CommandResult run = test::RunGame(saves.Path().string(), c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.arguments;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.arguments << "\n" << run.output;
    }
}

}  // namespace
}  // namespace holdout
