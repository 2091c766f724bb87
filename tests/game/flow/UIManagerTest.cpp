/*
 * Drives the UI manager directly and checks which of its screens, labels and buttons are visible.
 * Each test calls StartGame first, then calls methods on Ui() and reads the outcome from the scene
 * by object path, through Shown and LabelAt. Within a test the cases share one running game, so
 * each begins from the state the one before it left.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "game/flow/UIManager.h"
#include "tests/support/FlowFixture.h"

namespace holdout::test {
namespace {

using UIManagerTest = FlowTest;

TEST_F(UIManagerTest, LevelLabelHasAtLeastTwoDigits) {
    struct Case {
        int level;
        const char* text;
    };
    // Two digits are a minimum, not a fixed width: 7 is padded to "07", while 123 keeps its three
    // digits.
    const Case cases[] = {{7, "Level 07"}, {0, "Level 00"}, {12, "Level 12"}, {123, "Level 123"}};
    StartGame();
    for (const Case& c : cases) {
        Ui().InitLevel(c.level);
        EXPECT_EQ(LabelAt("Managers/UI/LevelText"), c.text);
    }
}

TEST_F(UIManagerTest, ScreensFollowTheAttempt) {
    // In the order: call-to-action, in-game, level label, counter, win, fail.
    constexpr std::array<const char*, 6> screens = {"Managers/UI/ScreenCTA", "Managers/UI/ScreenGame",
                                                    "Managers/UI/LevelText", "Managers/UI/Collectibles",
                                                    "Managers/UI/ScreenWin", "Managers/UI/ScreenFail"};
    struct Step {
        const char* name;
        std::function<void(UIManager&)> run;
        std::array<bool, 6> shown;
    };
    // The rows run in sequence, so each expectation is the state after that step and all the steps
    // above it. Moving or dropping a row changes what later rows should see. Win, for example,
    // adds its screen and leaves the in-game ones up, and the ResetUI after it has to clear them
    // all.
    const Step steps[] = {
        {"ResetUI", [](UIManager& ui) { ui.ResetUI(); }, {true, false, false, false, false, false}},
        {"InitLevel", [](UIManager& ui) { ui.InitLevel(3); }, {true, true, true, true, false, false}},
        {"InitLevel again", [](UIManager& ui) { ui.InitLevel(3); }, {true, true, true, true, false, false}},
        {"StartLevel", [](UIManager& ui) { ui.StartLevel(); }, {false, true, true, true, false, false}},
        {"Win", [](UIManager& ui) { ui.Win(false); }, {false, true, true, true, true, false}},
        {"ResetUI after a win",
         [](UIManager& ui) { ui.ResetUI(); },
         {true, false, false, false, false, false}},
        {"InitLevel, StartLevel",
         [](UIManager& ui) {
             ui.InitLevel(3);
             ui.StartLevel();
         },
         {false, true, true, true, false, false}},
        {"Fail", [](UIManager& ui) { ui.Fail(false); }, {false, true, true, true, false, true}},
    };
    StartGame();
    for (const Step& step : steps) {
        step.run(Ui());
        // All six are checked after each step, so a screen left on from an earlier step fails here
        // too.
        for (std::size_t i = 0; i < screens.size(); ++i)
            EXPECT_EQ(Shown(screens[i]), step.shown[i]) << "after " << step.name << ": " << screens[i];
    }
}

TEST_F(UIManagerTest, OptionalButtonsShowExactlyWhenAsked) {
    StartGame();
    Ui().Win(true);
    EXPECT_TRUE(Shown("Managers/UI/ScreenWin/TryAgain"));
    Ui().Win(false);
    EXPECT_FALSE(Shown("Managers/UI/ScreenWin/TryAgain")) << "a later win hides what an earlier one showed";
    Ui().Fail(true);
    EXPECT_TRUE(Shown("Managers/UI/ScreenFail/Skip"));
    Ui().Fail(false);
    EXPECT_FALSE(Shown("Managers/UI/ScreenFail/Skip"));
}

}  // namespace
}  // namespace holdout::test
