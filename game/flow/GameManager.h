#pragma once

// The single owner of the game's state. It opens the first level at start-up, moves each attempt at a
// level through Idle, Play and its outcome (Win or Fail), decides when the fail screen offers the skip
// button, advances or rewinds the saved level, and tells the screens, the haptics and the analytics
// about each step. Gameplay reads the state (GetCurrentGameState) and calls Win or Fail; calls in the
// wrong state are ignored. It lives with the shared managers, so the state and the fail counter carry
// over from one level to the next; neither is saved.
//
// Level data:
//   "FailAmountForSkipButton" (int)   fails from which the fail screen shows the skip button; 0: never
//   "LevelManager" (LevelsManagerParent)   the level loader
// Listeners: LevelLoaded(int), StartLevel, NextLevel, RestartLevel, SkipLevel, RestartLevelAfterWin.
//
// In a development build, releasing Space resets the screens and reloads the saved level.

#include "game/flow/GameState.h"
#include "game/flow/LevelsManagerParent.h"
#include "game/flow/SingletonBaseClass.h"
#include "platform/core/Handle.h"

namespace holdout {

class Input;
class Registry;

class GameManager : public SingletonBaseClass<GameManager> {
public:
    static void Register(Registry& registry);

    // The loader announced a level: the label and counter are shown and the state becomes Idle.
    void LevelLoaded(int levelIndex);
    // Idle, Win or Fail -> Play, with the start event.
    void StartLevel();
    // Play -> Win: win screen, currency banked, end event, saved level + 1.
    void Win();
    // Play -> Fail: haptics, fail counter + 1, fail screen, end event.
    void Fail();
    // Each of these resets the screens and loads the saved level, after changing it as its name says;
    // the state stays until the loader announces the level.
    void NextLevel();
    void RestartLevel();
    void SkipLevel();
    void RestartLevelAfterWin();
    // Loads a scene of the build by index (debug tools).
    void LoadLevelImmediate(int index);

    GameState GetCurrentGameState() const { return _currentGameState; }
    int GetZoningIndex();

    void OnFirstFrame() override;
    void OnFrame() override;
    void OnApplicationQuit() override;

    int FailAmountForSkipButton = 0;
    Handle<LevelsManagerParent> LevelManager;

private:
    void SetState(GameState state, int level);
    void LoadSavedLevel();
    static float LevelScore();

    GameState _currentGameState = GameState::Idle;
    int _failsCount = 0;
    // Set on the first frame of a development build only: the debug key's source.
    const Input* _debugInput = nullptr;
};

}  // namespace holdout
