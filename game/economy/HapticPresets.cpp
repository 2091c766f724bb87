/*
 * Forwards named triggers to the current haptics package, with the stored vibration setting as the
 * gate. The seven preset triggers hand their number to PlayPreset, which asks IsVibeOn first,
 * while TriggerVibrate asks it directly. The setting is read at each of these calls, so a flip of
 * the switch counts from the next trigger on. AwakeCustom and OnDisable prepare and release the
 * generators that the package plays with.
 */
#include "game/economy/HapticPresets.h"

#include <string_view>

#include "game/flow/PlayerPrefsManager.h"
#include "platform/core/Device.h"
#include "platform/core/Registry.h"
#include "platform/haptics/HapticsPackage.h"
#include "platform/ui/RichText.h"

namespace holdout {

void HapticPresets::Register(Registry& registry) {
    registry.Add<HapticPresets>("HapticPresets")
        .Field<&HapticPresets::debugTextBox>("debugTextBox")
        .Listener<&HapticPresets::TriggerDefault>("TriggerDefault")
        .Listener<&HapticPresets::TriggerVibrate>("TriggerVibrate")
        .Listener<&HapticPresets::TriggerSelection>("TriggerSelection")
        .Listener<&HapticPresets::TriggerSuccess>("TriggerSuccess")
        .Listener<&HapticPresets::TriggerWarning>("TriggerWarning")
        .Listener<&HapticPresets::TriggerFailure>("TriggerFailure")
        .Listener<&HapticPresets::TriggerLightImpact>("TriggerLightImpact")
        .Listener<&HapticPresets::TriggerMediumImpact>("TriggerMediumImpact")
        .Listener<&HapticPresets::TriggerHeavyImpact>("TriggerHeavyImpact");
}

void HapticPresets::AwakeCustom() {
    HapticsPackage::Current().PrepareGenerators();
}

void HapticPresets::OnFirstFrame() {
    DisplayInformation();
}

void HapticPresets::OnDisable() {
    // A duplicate never prepared the generators, so it must not release the ones the instance uses.
    if (Instance() != this) return;
    HapticsPackage::Current().ReleaseGenerators();
}

void HapticPresets::DisplayInformation() {
    // Stored before the text box is looked at, so platformString is filled even when no box is
    // set.
    platformString = "API version " + std::to_string(HapticsPackage::Current().ApiLevel());
    // The flag after the version is always false in this game.
    if (RichText* box = debugTextBox.Get()) box->SetText("Platform : " + platformString + " False");
}

void HapticPresets::TriggerDefault() {
    Device::Vibrate();
}

void HapticPresets::TriggerVibrate() {
    if (IsVibeOn()) HapticsPackage::Current().Vibrate();
}

void HapticPresets::TriggerSelection() {
    PlayPreset(Selection);
}

void HapticPresets::TriggerSuccess() {
    PlayPreset(Success);
}

void HapticPresets::TriggerWarning() {
    PlayPreset(Warning);
}

void HapticPresets::TriggerFailure() {
    PlayPreset(Failure);
}

void HapticPresets::TriggerLightImpact() {
    PlayPreset(LightImpact);
}

void HapticPresets::TriggerMediumImpact() {
    PlayPreset(MediumImpact);
}

void HapticPresets::TriggerHeavyImpact() {
    PlayPreset(HeavyImpact);
}

bool HapticPresets::IsVibeOn() {
    // SwitchVibe writes only 0 or 1, so after a flip this test and the settings icons agree.
    return PlayerPrefsManager::GetVibe() == 1;
}

void HapticPresets::PlayPreset(Preset preset) {
    // The enumerator's value is what the package receives (LightImpact goes out as 4), so the
    // numbers in Preset must stay fixed even if its entries are reordered.
    if (IsVibeOn()) HapticsPackage::Current().PlayPreset(preset, false);
}

}  // namespace holdout
