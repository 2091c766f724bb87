/*
 * Maps the saved level number to a build scene, loads that scene and raises OnLevelLoaded with the
 * number. The scene count is read once in OnCreate, and both the looping and the zoning index
 * divide by it, so they need OnCreate to have run. Loading from the saved level leaves that number
 * alone, while loading by index or opening a level scene directly overwrites it.
 */
#include "game/flow/LevelsManager.h"

#include <cassert>
#include <cmath>
#include <string>

#include "game/flow/PlayerPrefsManager.h"
#include "game/flow/UIManager.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/scene/Content.h"

namespace holdout {

void LevelsManager::Register(Registry& registry) {
    registry.Add<LevelsManager>("LevelsManager")
        .Inherit<LevelsManagerParent>()
        .Field<&LevelsManager::LoopScenesOffset>("LoopScenesOffset")
        .Check(&LevelsManager::CheckLoopScenesOffset);
}

DataProblem LevelsManager::CheckLoopScenesOffset(const Component& component, const Content& content) {
    // At 0 the loop would take in the start scene; at the scene count or above it would hold no scene.
    const int offset = static_cast<const LevelsManager&>(component).LoopScenesOffset;
    const int scenes = content.SceneCount();
    if (offset >= 1 && offset < scenes) return {};
    if (scenes < 2) {
        return {"LoopScenesOffset", "the build has " + std::to_string(scenes) +
                                        " scene, and levels need at least one scene after the start scene"};
    }
    return {"LoopScenesOffset", "expected a number of scenes from 1 to " + std::to_string(scenes - 1) +
                                    " to leave out of the level loop, got " + std::to_string(offset)};
}

void LevelsManager::OnCreate() {
    GetWorld().SubscribeSceneLoaded(*this, [this](int) { OnSceneLoaded(); });
    _levelsCount = GetWorld().SceneCount();
}

// Passes the saved level rather than the loaded scene's index, because the two differ once the
// levels loop.
void LevelsManager::OnSceneLoaded() {
    if (UIManager* ui = UIManager::Instance()) ui->InitLevel(PlayerPrefsManager::GetLevel());
}

void LevelsManager::LoadLevelOnOpening() {
    const int scene = GetWorld().ActiveSceneIndex();
    if (scene == 0) {
        LoadLevelFromPlayerPrefs();
        return;
    }
    Log::Info(
        "You are testing a specific level so the pelmora prefab is not present, launch the game from the "
        "Main scene to prevent this.");
    // The running scene becomes the saved level, so a later reload from the saved number comes
    // back to it.
    PlayerPrefsManager::SaveLevel(scene);
    OnLevelLoaded.Raise(scene);
}

void LevelsManager::LoadLevelByIndex(int index) {
    GetWorld().LoadScene(index);
    PlayerPrefsManager::SaveLevel(index);
    OnLevelLoaded.Raise(index);
}

void LevelsManager::LoadLevelFromPlayerPrefs() {
    const int level = PlayerPrefsManager::GetLevel();
    int scene = level;
    if (level >= _levelsCount) {
        // Level data has the offset checked when it is read; code that makes a loader must keep it too.
        assert(LoopScenesOffset < _levelsCount && "LoopScenesOffset leaves no scene to loop over");
        // With 10 scenes and an offset of 3, level 10 plays 3 + 7 % 7 = scene 3, level 12 plays
        // scene 5 and level 17 is back at scene 3.
        scene = LoopScenesOffset + (level - LoopScenesOffset) % (_levelsCount - LoopScenesOffset);
    }
    GetWorld().LoadScene(scene);
    // Listeners get the level, not the looped scene, so the number they see keeps growing.
    OnLevelLoaded.Raise(level);
}

int LevelsManager::GetCurrentZoningIndex() {
    // With 10 scenes, level 9 gives 0, level 10 gives 1 and level 25 gives 2.
    return static_cast<int>(
        std::floor(static_cast<float>(PlayerPrefsManager::GetLevel()) / static_cast<float>(_levelsCount)));
}

}  // namespace holdout
