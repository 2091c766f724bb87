#pragma once

// Holds the debug variables and drives the testers' debug panel. On its first frame it resets the
// debug variables to their defaults, shows the debug button in development builds only (with a
// caution in the log) and hides the panel. The panel's controls call the listeners below through
// level data.
//
// Level data:
//   "SODebugVariables" (asset DebugVariablesSO)   the debug variables that gameplay reads
//   "DebugButton", "DebugPanel", "FPSInfo" (objects)   the button that opens the panel, the panel, and
//                                                      the frame-rate display
// Listeners: ShowHideDebugPanel, ShowHideFPS, HapticLight, HapticMedium, HapticStrong, LoadLevel(int).
// A reference left out is skipped.

#include "game/debug/DebugVariablesSO.h"
#include "game/flow/SingletonBaseClass.h"
#include "platform/core/DataAsset.h"
#include "platform/core/Handle.h"

namespace holdout {

class Registry;
class SceneObject;

class DebugManager : public SingletonBaseClass<DebugManager> {
public:
    static void Register(Registry& registry);

    void OnFirstFrame() override;

    // Opens the panel if it is hidden by its own flag, closes it otherwise.
    void ShowHideDebugPanel();
    // The same for the frame-rate display.
    void ShowHideFPS();
    void HapticLight();
    void HapticMedium();
    void HapticStrong();
    // Loads the level of a build index and closes the panel.
    void LoadLevel(int buildIndex);

    AssetRef<DebugVariablesSO> SODebugVariables;
    Handle<SceneObject> DebugButton;
    Handle<SceneObject> DebugPanel;
    Handle<SceneObject> FPSInfo;
};

}  // namespace holdout
