#pragma once

// A small game for the game-flow tests. Its build holds the start scene and a few level scenes; every
// scene has a ManagersSpawner, so a level can also be started by itself. The managers template carries
// GameManager, LevelsManager (OnLevelLoaded bound to GameManager.LevelLoaded), UIManager with its
// screens, CollectiblesManager and HapticPresets. The fixture installs a memory store, a recording
// analytics SDK and recording haptics for the test, and keeps every level number the loader announces.
//
// Paths of the managers' objects: "Managers/UI/ScreenCTA", ".../ScreenGame", ".../ScreenWin" (with
// "TryAgain"), ".../ScreenFail" (with "Skip"), ".../LevelText" (RichText), ".../Collectibles" (with
// "Count", the counter's RichText).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/analytics/RecordingAnalytics.h"
#include "platform/haptics/RecordingHaptics.h"
#include "platform/store/MemoryStore.h"
#include "tests/support/TestWorld.h"

namespace holdout {
class GameManager;
class UIManager;
}  // namespace holdout

namespace holdout::test {

struct FlowGame {
    // The build's scene count, start scene included.
    int scenes = 4;
    int loopScenesOffset = 1;
    int failAmountForSkipButton = 0;
};

TestWorld::Files FlowGameFiles(const FlowGame& game);

class FlowTest : public ::testing::Test {
protected:
    FlowTest();
    ~FlowTest() override;

    // Opens the game in a scene of the build and runs its first frame, in which GameManager opens a
    // level and that level's load completes.
    void StartGame(const FlowGame& game = {}, int startScene = 0, WorldSettings settings = {});
    void Step(int frames = 1) { world->Step(frames); }

    GameManager& Game() const;
    UIManager& Ui() const;
    // Whether the object at a path (from a root) is active in the hierarchy.
    bool Shown(std::string_view path) const;
    // The text of the rich-text label on the object at a path.
    std::string LabelAt(std::string_view path) const;
    // The preset numbers that the haptics package was asked to play, in order.
    std::vector<int> PresetsPlayed() const;

    MemoryStore store;
    RecordingAnalytics analytics;
    RecordingHaptics haptics;
    std::unique_ptr<TestWorld> world;
    // Every level number announced by the loader's OnLevelLoaded, in order.
    std::vector<int> announced;
};

}  // namespace holdout::test
