#pragma once

// Base of the level loaders. GameManager holds its loader as this base and calls it only through the
// four operations below; a concrete loader overrides all of them. The base's own versions log an error
// naming the operation and do nothing else (GetCurrentZoningIndex returns 0), so a loader that misses
// one leaves the game running.
//
// Level data: "OnLevelLoaded" (event(int)), raised with the level number after every load request;
// its expected listener is GameManager.LevelLoaded.

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace holdout {

class Registry;

class LevelsManagerParent : public Component {
public:
    static void Register(Registry& registry);

    virtual void LoadLevelOnOpening();
    virtual void LoadLevelByIndex(int index);
    virtual void LoadLevelFromPlayerPrefs();
    virtual int GetCurrentZoningIndex();

    LevelLoadedEvent OnLevelLoaded;
};

}  // namespace holdout
