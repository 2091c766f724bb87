/*
 * Sets up the debug panel on the first frame and afterwards acts as a relay: listeners either
 * switch an object held by handle or pass the request to the HapticPresets or GameManager
 * singleton. Both kinds of target are tested at each call, so a control whose target is absent
 * does nothing.
 */
#include "game/debug/DebugManager.h"

#include "game/economy/HapticPresets.h"
#include "game/flow/GameManager.h"
#include "platform/core/Device.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"

namespace holdout {

namespace {

void SetActive(const Handle<SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void Toggle(const Handle<SceneObject>& object) {
    // Flips the object's own flag, not its visible state: an object flagged active under an
    // inactive parent is switched off, though it was not showing.
    if (object) object->SetActive(!object->IsActiveSelf());
}

}  // namespace

void DebugManager::Register(Registry& registry) {
    registry.Add<DebugManager>("DebugManager")
        .Field<&DebugManager::SODebugVariables>("SODebugVariables")
        .Field<&DebugManager::DebugButton>("DebugButton")
        .Field<&DebugManager::DebugPanel>("DebugPanel")
        .Field<&DebugManager::FPSInfo>("FPSInfo")
        .Listener<&DebugManager::ShowHideDebugPanel>("ShowHideDebugPanel")
        .Listener<&DebugManager::ShowHideFPS>("ShowHideFPS")
        .Listener<&DebugManager::HapticLight>("HapticLight")
        .Listener<&DebugManager::HapticMedium>("HapticMedium")
        .Listener<&DebugManager::HapticStrong>("HapticStrong")
        .Listener<&DebugManager::LoadLevel>("LoadLevel");
}

void DebugManager::OnFirstFrame() {
    if (SODebugVariables) SODebugVariables->Init();
    const bool development = Device::DevelopmentBuild(GetWorld());
    if (development) Log::Info("CAUTION /!\\ THIS IS A DEVELOPMENT BUILD !");
    SetActive(DebugButton, development);
    // Hidden in every build, whatever state the level data gave it. FPSInfo is not touched here
    // and keeps its authored state.
    SetActive(DebugPanel, false);
}

void DebugManager::ShowHideDebugPanel() {
    Toggle(DebugPanel);
}

void DebugManager::ShowHideFPS() {
    Toggle(FPSInfo);
}

void DebugManager::HapticLight() {
    if (HapticPresets* haptics = HapticPresets::Instance()) haptics->TriggerLightImpact();
}

void DebugManager::HapticMedium() {
    if (HapticPresets* haptics = HapticPresets::Instance()) haptics->TriggerMediumImpact();
}

void DebugManager::HapticStrong() {
    if (HapticPresets* haptics = HapticPresets::Instance()) haptics->TriggerHeavyImpact();
}

void DebugManager::LoadLevel(int buildIndex) {
    if (GameManager* game = GameManager::Instance()) game->LoadLevelImmediate(buildIndex);
    // Runs even when there is no GameManager, so the panel closes although no level was loaded.
    SetActive(DebugPanel, false);
}

}  // namespace holdout
