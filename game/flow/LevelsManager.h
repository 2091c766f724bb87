#pragma once

// The game's level loader. A level is a scene of the build addressed by its build index; index 0 is the
// start scene. The saved level number counts on without end: level n plays scene n while the build has
// one, and after the last scene the levels loop over the build's tail, leaving out the first
// LoopScenesOffset scenes. Every load request is followed at once by OnLevelLoaded with the saved level
// number, before the new scene exists; when the scene has loaded, the level label is written again.
//
// Level data: "LoopScenesOffset" (int): the scenes at the start of the build that stay out of the loop,
// from 1 to the scene count - 1 (checked when the level data is read); "OnLevelLoaded" (inherited).

#include "game/flow/LevelsManagerParent.h"

namespace holdout {

class Content;
class Registry;
struct DataProblem;

class LevelsManager : public LevelsManagerParent {
public:
    static void Register(Registry& registry);

    void OnCreate() override;

    // Opens the saved level, or, when the game was started directly in a level scene, plays that one.
    void LoadLevelOnOpening() override;
    // Loads the scene of a build index (debug tools) and saves it as the level.
    void LoadLevelByIndex(int index) override;
    // Loads the scene that the saved level maps to.
    void LoadLevelFromPlayerPrefs() override;
    // How many times the build's scene count fits into the saved level.
    int GetCurrentZoningIndex() override;

    int LoopScenesOffset = 0;

private:
    static DataProblem CheckLoopScenesOffset(const Component& component, const Content& content);
    void OnSceneLoaded();

    int _levelsCount = 0;
};

}  // namespace holdout
