/*
 * Carries each attempt from load to outcome; at the start and at the outcome it sets the state,
 * informs the screens and reports to analytics. The level number is not held here: it is read back
 * from the saved level when needed, so code that changes the level must save it before calling
 * LoadSavedLevel. The loader answers a load by raising its event, which comes back as LevelLoaded
 * and makes the state Idle. Screens, haptics and collectibles are looked up through Instance() and
 * skipped when absent, so the state still moves without them.
 */
#include "game/flow/GameManager.h"

#include <algorithm>

#include "game/economy/CollectiblesManager.h"
#include "game/economy/HapticPresets.h"
#include "game/flow/PelmoraManager.h"
#include "game/flow/PlayerPrefsManager.h"
#include "game/flow/UIManager.h"
#include "platform/core/Device.h"
#include "platform/core/Registry.h"
#include "platform/core/Trace.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"

namespace holdout {

void GameManager::Register(Registry& registry) {
    registry.Add<GameManager>("GameManager")
        .Field<&GameManager::FailAmountForSkipButton>("FailAmountForSkipButton")
        .Field<&GameManager::LevelManager>("LevelManager")
        .Listener<&GameManager::LevelLoaded>("LevelLoaded")
        .Listener<&GameManager::StartLevel>("StartLevel")
        .Listener<&GameManager::NextLevel>("NextLevel")
        .Listener<&GameManager::RestartLevel>("RestartLevel")
        .Listener<&GameManager::SkipLevel>("SkipLevel")
        .Listener<&GameManager::RestartLevelAfterWin>("RestartLevelAfterWin");
}

void GameManager::SetState(GameState state, int level) {
    _currentGameState = state;
    Trace::Write("state", {{"state", GameStateName(state)}, {"level", level}});
}

float GameManager::LevelScore() {
    const CollectiblesManager* collectibles = CollectiblesManager::Instance();
    return collectibles ? static_cast<float>(collectibles->GetLevelScore()) : 0.0f;
}

// The reset has to come first. The loader announces the level during the load call itself, and
// LevelLoaded then shows the in-game screen, label and counter, which a later reset would hide
// again.
void GameManager::LoadSavedLevel() {
    if (UIManager* ui = UIManager::Instance()) ui->ResetUI();
    if (LevelsManagerParent* loader = LevelManager.Get()) loader->LoadLevelFromPlayerPrefs();
}

void GameManager::OnFirstFrame() {
    GetWorld().SetTargetFrameRate(60);
    if (Device::DevelopmentBuild(GetWorld())) _debugInput = GetWorld().GetSystem<Input>();
    if (UIManager* ui = UIManager::Instance()) ui->ResetUI();
    if (LevelsManagerParent* loader = LevelManager.Get()) loader->LoadLevelOnOpening();
}

void GameManager::OnFrame() {
    // The debug key reloads the saved level without touching the state.
    if (_debugInput && _debugInput->GetKeyUp(Key::Space)) LoadSavedLevel();
}

void GameManager::OnApplicationQuit() {
    // An attempt cut short by quitting counts as lost; nothing is saved.
    if (_currentGameState == GameState::Play)
        PelmoraManager::GameEndEvent(false, LevelScore(), PlayerPrefsManager::GetLevel());
}

void GameManager::LevelLoaded(int levelIndex) {
    if (UIManager* ui = UIManager::Instance()) ui->InitLevel(levelIndex);
    SetState(GameState::Idle, levelIndex);
}

// Play is the only state refused, so a repeated call cannot send a second start event for the same
// attempt.
void GameManager::StartLevel() {
    if (_currentGameState == GameState::Play) return;
    if (UIManager* ui = UIManager::Instance()) ui->StartLevel();
    const int level = PlayerPrefsManager::GetLevel();
    SetState(GameState::Play, level);
    PelmoraManager::GameStartEvent(level);
}

void GameManager::Fail() {
    if (_currentGameState != GameState::Play) return;
    HapticPresets* haptics = HapticPresets::Instance();
    if (haptics) haptics->TriggerMediumImpact();
    const int level = PlayerPrefsManager::GetLevel();
    SetState(GameState::Fail, level);
    ++_failsCount;
    // With FailAmountForSkipButton at 3, the first two fails give false, and the third and later
    // ones give true until SkipLevel zeroes the count. A win does not reset it, so fails on
    // different levels add up.
    const bool offerSkip = FailAmountForSkipButton != 0 && _failsCount >= FailAmountForSkipButton;
    if (UIManager* ui = UIManager::Instance()) ui->Fail(offerSkip);
    PelmoraManager::GameEndEvent(false, LevelScore(), level);
    if (haptics) haptics->TriggerFailure();
}

// The state test lets an attempt end once; without it a second report, or a win after a fail,
// would advance the saved level again.
void GameManager::Win() {
    if (_currentGameState != GameState::Play) return;
    const int level = PlayerPrefsManager::GetLevel();
    SetState(GameState::Win, level);
    if (UIManager* ui = UIManager::Instance()) ui->Win(false);
    // The end event carries the level that was played; the advance comes after it.
    PelmoraManager::GameEndEvent(true, LevelScore(), level);
    // GetLevel returns at most MaxLevel, one below the largest int, so the sum cannot overflow.
    PlayerPrefsManager::SaveLevel(level + 1);
}

void GameManager::NextLevel() {
    LoadSavedLevel();
}

void GameManager::RestartLevel() {
    // After a fail the saved level has not moved, so this plays the same level again.
    LoadSavedLevel();
}

void GameManager::SkipLevel() {
    PlayerPrefsManager::SaveLevel(PlayerPrefsManager::GetLevel() + 1);
    LoadSavedLevel();
    _failsCount = 0;
}

// Winning level 7 saved 8, so this saves 7 and loads it.
void GameManager::RestartLevelAfterWin() {
    // Undoes the advance that the win made; level 1 has nothing below it.
    PlayerPrefsManager::SaveLevel(std::max(PlayerPrefsManager::GetLevel() - 1, 1));
    LoadSavedLevel();
}

void GameManager::LoadLevelImmediate(int index) {
    if (UIManager* ui = UIManager::Instance()) ui->ResetUI();
    if (LevelsManagerParent* loader = LevelManager.Get()) loader->LoadLevelByIndex(index);
}

int GameManager::GetZoningIndex() {
    LevelsManagerParent* loader = LevelManager.Get();
    return loader ? loader->GetCurrentZoningIndex() : 0;
}

}  // namespace holdout
