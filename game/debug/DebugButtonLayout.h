#pragma once

// A generated level button of the debug panel: loads the level of its build index. Unlike
// DebugManager.LoadLevel it leaves the panel open.
//
// Level data: "LevelIndex" (int, set for generated buttons). Listener: LoadLevel, for the button.

#include "platform/core/Component.h"

namespace holdout {

class Registry;

class DebugButtonLayout : public Component {
public:
    static void Register(Registry& registry);

    void LoadLevel();

    int LevelIndex = 0;
};

}  // namespace holdout
