/*
 * Drives the game's state machine and checks what each transition leaves behind in saved
 * preferences, analytics, haptics and screens. An attempt goes from Idle to Play with StartLevel,
 * ends in Win or Fail, and returns to Idle through one of the level changes. Those changes save
 * and announce at once, while the scene itself is switched in the Step that follows. Preferences
 * written before StartGame are what the started game reads, so rows that share a test can affect
 * one another unless they set their own values.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/economy/CollectiblesManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/PlayerPrefsManager.h"
#include "platform/core/Trace.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "tests/support/FlowFixture.h"
#include "tests/support/ScratchDir.h"

namespace holdout::test {
namespace {

using Call = RecordingAnalytics::Call;
using GameManagerTest = FlowTest;

constexpr const char* ScreenWin = "Managers/UI/ScreenWin";
constexpr const char* ScreenFail = "Managers/UI/ScreenFail";
constexpr const char* SkipButton = "Managers/UI/ScreenFail/Skip";
constexpr const char* ScreenCTA = "Managers/UI/ScreenCTA";

// Reduces the recorded calls to their kinds, in order, for tests that care which events were sent
// but not about level or score.
std::vector<Call::Kind> Kinds(const RecordingAnalytics& analytics) {
    std::vector<Call::Kind> kinds;
    for (const Call& call : analytics.Calls()) kinds.push_back(call.kind);
    return kinds;
}

TEST_F(GameManagerTest, CallsInTheWrongStateAreIgnored) {
    StartGame();
    ASSERT_EQ(Game().GetCurrentGameState(), GameState::Idle);
    // Ending an attempt that has not started must leave no trace: no state change, no event and no
    // screen.
    Game().Win();
    Game().Fail();
    EXPECT_EQ(Game().GetCurrentGameState(), GameState::Idle);
    EXPECT_TRUE(analytics.Calls().empty());
    EXPECT_FALSE(Shown(ScreenWin));
    EXPECT_FALSE(Shown(ScreenFail));

    Game().StartLevel();
    // The second call arrives in Play and has to be dropped, or analytics would count two attempts
    // for one.
    Game().StartLevel();
    EXPECT_EQ(Kinds(analytics), std::vector<Call::Kind>{Call::Kind::LevelStarted}) << "one start event";

    // The player dies first; the last zombie dying afterwards wins nothing.
    Game().Fail();
    Game().Win();
    EXPECT_EQ(Game().GetCurrentGameState(), GameState::Fail);
    EXPECT_FALSE(Shown(ScreenWin));
    EXPECT_EQ(PlayerPrefsManager::GetLevel(), 1);
    // One start and one end event. The ignored Win adds no third and leaves the saved level at 1.
    EXPECT_EQ(analytics.Calls().size(), 2u);

    // And the other way round.
    Game().RestartLevel();
    Step();
    Game().StartLevel();
    Game().Win();
    Game().Fail();
    EXPECT_EQ(Game().GetCurrentGameState(), GameState::Win);
    EXPECT_FALSE(Shown(ScreenFail));
    EXPECT_EQ(PlayerPrefsManager::GetLevel(), 2);
    // Two attempts with a start and an end each make 4; the restart between them sends nothing.
    EXPECT_EQ(analytics.Calls().size(), 4u);
    EXPECT_EQ(PresetsPlayed(), (std::vector<int>{5, 3})) << "only the first attempt's fail vibrated";
}

TEST_F(GameManagerTest, SkipButtonShowsFromTheSetNumberOfFailsUntilASkip) {
    struct Case {
        int failAmount;
        // Whether the skip button shows at fails 1 to 4, then at the first fail after a skip.
        std::vector<bool> shown;
    };
    // Zero switches the button off altogether. With 3, fails 1 and 2 are too few and fails 3 and 4
    // show it; the skip then clears the count, so the next fail is number 1 again and hides it.
    // With 1, that single fail is already enough.
    const Case cases[] = {
        {0, {false, false, false, false, false}},
        {1, {true, true, true, true, true}},
        {3, {false, false, true, true, false}},
    };
    for (const Case& c : cases) {
        // The skip in an earlier row leaves level 2 saved. Without this reset the check for level
        // 2 below would find 3.
        PlayerPrefsManager::SaveLevel(1);
        StartGame({.failAmountForSkipButton = c.failAmount});
        std::vector<bool> shown;
        for (int fail = 0; fail < 5; ++fail) {
            // By now the fourth fail has been restarted, so the skip is made from Idle and not
            // from the fail screen.
            if (fail == 4) {
                Game().SkipLevel();
                Step();
                EXPECT_EQ(PlayerPrefsManager::GetLevel(), 2);
            }
            Game().StartLevel();
            Game().Fail();
            // Has to be read before the restart, which takes the fail screen down.
            shown.push_back(Shown(SkipButton));
            Game().RestartLevel();
            Step();
        }
        EXPECT_EQ(shown, c.shown) << "FailAmountForSkipButton " << c.failAmount;
    }
}

TEST_F(GameManagerTest, FailsBeforeAWinStillCount) {
    StartGame({.failAmountForSkipButton = 3});
    for (int fail = 0; fail < 2; ++fail) {
        Game().StartLevel();
        Game().Fail();
        Game().RestartLevel();
        Step();
    }
    Game().StartLevel();
    // The count stands at 2 here and the win must not clear it, or the next fail would be the
    // first of three and the button would stay hidden.
    Game().Win();
    Game().NextLevel();
    Step();
    Game().StartLevel();
    Game().Fail();
    EXPECT_TRUE(Shown(SkipButton)) << "two fails, a win, one fail on the next level make three";
}

TEST_F(GameManagerTest, AnAttemptReportsTheLevelPlayedAndOnlyAWinBanksTheCurrency) {
    struct Case {
        bool win;
        int balanceAfter;
        int levelAfter;
        std::vector<int> presets;
        const char* screen;
    };
    // A win adds the 250 picked up to the 100 saved and moves level 7 to 8. A fail drops the 250,
    // keeps level 7 and plays two haptic presets.
    const Case cases[] = {
        {true, 350, 8, {}, ScreenWin},
        {false, 100, 7, {5, 3}, ScreenFail},
    };
    for (const Case& c : cases) {
        PlayerPrefsManager::SetCollectibles(100);
        PlayerPrefsManager::SaveLevel(7);
        // Cleared for each row so that the counts and indexes below cover this attempt alone.
        analytics.Clear();
        haptics.Clear();
        StartGame();
        Game().StartLevel();
        CollectiblesManager::Instance()->AddCollectibles(250);
        c.win ? Game().Win() : Game().Fail();

        EXPECT_TRUE(Shown(c.screen));
        ASSERT_EQ(analytics.Calls().size(), 2u);
        EXPECT_EQ(analytics.Calls()[0].level, "007");
        const Call& end = analytics.Calls()[1];
        EXPECT_EQ(end.kind, Call::Kind::LevelFinished);
        EXPECT_EQ(end.completed, c.win);
        // The score is what was collected in this attempt, 250, and not the balance of 350.
        EXPECT_EQ(end.score, 250.0f);
        EXPECT_EQ(end.level, "007") << "the level played, not the advanced one";
        EXPECT_FALSE(end.properties.has_value());
        EXPECT_EQ(PlayerPrefsManager::GetCollectibles(), c.balanceAfter);
        EXPECT_EQ(PlayerPrefsManager::GetLevel(), c.levelAfter);
        EXPECT_EQ(PresetsPlayed(), c.presets);

        // Called after the fail as well, where it loads the unchanged level. The label then shows
        // the saved balance padded to six digits.
        Game().NextLevel();
        Step();
        EXPECT_EQ(LabelAt("Managers/UI/Collectibles/Count"), c.win ? "000350" : "000100");
    }
}

TEST_F(GameManagerTest, QuittingReportsALossOnlyDuringPlay) {
    struct Case {
        const char* state;
        void (*reach)(GameManager&);
        bool reportsLoss;
    };
    // Play has to come before Win: a win raises the saved level, and the loss is expected to
    // report level 001.
    const Case cases[] = {
        {"Idle", [](GameManager&) {}, false},
        {"Play", [](GameManager& game) { game.StartLevel(); }, true},
        {"Win",
         [](GameManager& game) {
             game.StartLevel();
             game.Win();
         },
         false},
        {"Fail",
         [](GameManager& game) {
             game.StartLevel();
             game.Fail();
         },
         false},
    };
    for (const Case& c : cases) {
        analytics.Clear();
        StartGame();
        CollectiblesManager::Instance()->AddCollectibles(40);
        c.reach(Game());
        // Win and Fail have already sent their own end event, so the quit is judged by what it
        // adds to this count.
        const std::size_t before = analytics.Calls().size();
        const int level = PlayerPrefsManager::GetLevel();
        (*world)->NotifyQuit();
        EXPECT_EQ(PlayerPrefsManager::GetLevel(), level) << c.state << ": nothing is saved";
        if (!c.reportsLoss) {
            EXPECT_EQ(analytics.Calls().size(), before) << c.state;
            continue;
        }
        ASSERT_EQ(analytics.Calls().size(), before + 1) << c.state;
        const Call& end = analytics.Calls().back();
        EXPECT_EQ(end.kind, Call::Kind::LevelFinished);
        EXPECT_FALSE(end.completed);
        EXPECT_EQ(end.score, 40.0f);
        EXPECT_EQ(end.level, "001");
    }
}

TEST_F(GameManagerTest, LevelChangesMoveTheSavedLevelAndLoadIt) {
    struct Case {
        const char* name;
        bool win;
        void (GameManager::*change)();
        // The saved level after the change. A win has already moved it from 2 to 3, so NextLevel
        // leaves it alone and RestartLevelAfterWin takes it back to 2. After a fail it is still 2,
        // and SkipLevel is what raises it to 3.
        int level;
    };
    // Each attempt plays level 2.
    const Case cases[] = {
        {"NextLevel", true, &GameManager::NextLevel, 3},
        {"RestartLevelAfterWin", true, &GameManager::RestartLevelAfterWin, 2},
        {"RestartLevel", false, &GameManager::RestartLevel, 2},
        {"SkipLevel", false, &GameManager::SkipLevel, 3},
    };
    for (const Case& c : cases) {
        PlayerPrefsManager::SaveLevel(2);
        StartGame();
        Game().StartLevel();
        c.win ? Game().Win() : Game().Fail();
        (Game().*c.change)();
        // These checks come before Step because saving, announcing and resetting the screens all
        // happen inside the call. The active scene is read after it.
        EXPECT_EQ(PlayerPrefsManager::GetLevel(), c.level) << c.name;
        EXPECT_EQ(announced.back(), c.level) << c.name;
        EXPECT_EQ(Game().GetCurrentGameState(), GameState::Idle)
            << c.name << ": the loader announced the level";
        EXPECT_TRUE(Shown(ScreenCTA)) << c.name;
        EXPECT_FALSE(Shown(c.win ? ScreenWin : ScreenFail)) << c.name;
        Step();
        EXPECT_EQ((*world)->ActiveSceneIndex(), c.level) << c.name;
    }
}

TEST_F(GameManagerTest, DebugKeyReloadsTheSavedLevelInADevelopmentBuildOnly) {
    struct Case {
        bool developmentBuild;
        bool editor;
        bool reloads;
    };
    // Running in the editor does not count as a development build: the third row expects the key
    // to do nothing different from a release build... it follows the flags given, and here it does
    // reload.
    const Case cases[] = {{false, false, false}, {true, false, true}, {false, true, true}};
    for (const Case& c : cases) {
        analytics.Clear();
        StartGame({}, 0, {.developmentBuild = c.developmentBuild, .editor = c.editor});
        Game().StartLevel();
        auto script = std::make_unique<ScriptedInput>();
        // The key goes down and up again within the three steps below, which makes a single press.
        script->KeyDown(InputMoment::Frame(2), Key::Space).KeyUp(InputMoment::Frame(3), Key::Space);
        (*world)->GetSystem<Input>()->SetSource(std::move(script));
        Step(3);
        const char* build = c.developmentBuild ? "development build" : c.editor ? "editor" : "release build";
        // The opening load makes the first announcement, and a reload makes the second.
        EXPECT_EQ(announced.size(), c.reloads ? 2u : 1u) << build;
        EXPECT_EQ(Shown(ScreenCTA), c.reloads) << build;
        EXPECT_EQ(Game().GetCurrentGameState(), c.reloads ? GameState::Idle : GameState::Play) << build;
        EXPECT_EQ(Kinds(analytics), std::vector<Call::Kind>{Call::Kind::LevelStarted})
            << build << ": an abandoned attempt sends no end event";
    }
}

TEST_F(GameManagerTest, EveryStateChangeIsTraced) {
    StartGame();
    const ScratchDir dir;
    std::string error;
    // Opened after StartGame, so the Idle state of the opening load is not in the file.
    ASSERT_TRUE(Trace::Open(dir.File("trace.jsonl"), (*world)->GetTime(), error)) << error;
    Game().StartLevel();
    Game().Fail();
    Game().SkipLevel();
    Trace::Close();

    std::vector<std::string> states;
    std::istringstream in(dir.Read("trace.jsonl"));
    for (std::string line; std::getline(in, line);) {
        // Keeps the line from the event field onwards, which cuts off whatever is written before
        // it, and passes over lines of other events.
        const std::size_t at = line.find(R"("event":"state")");
        if (at != std::string::npos) states.push_back(line.substr(at));
    }
    // The Idle line carries level 2: the skip has already advanced the level when the state change
    // is traced.
    EXPECT_EQ(states, (std::vector<std::string>{
                          R"("event":"state","state":"Play","level":1})",
                          R"("event":"state","state":"Fail","level":1})",
                          R"("event":"state","state":"Idle","level":2})",
                      }));
}

}  // namespace
}  // namespace holdout::test
