/*
 * Stands in for a device by appending a Call to a list and logging a line in each hook. The hooks
 * are reached through the public methods of HapticsPackage, and the list keeps call order until
 * Clear empties it.
 */
#include "platform/haptics/RecordingHaptics.h"

#include "platform/core/Log.h"

namespace holdout {

void RecordingHaptics::OnPrepareGenerators() {
    _calls.push_back({CallKind::PrepareGenerators});
    Log::Info("haptics: prepare generators");
}

void RecordingHaptics::OnReleaseGenerators() {
    _calls.push_back({CallKind::ReleaseGenerators});
    Log::Info("haptics: release generators");
}

int RecordingHaptics::OnApiLevel() {
    _calls.push_back({CallKind::ApiLevel});
    Log::Info("haptics: api level {}", _apiLevel);
    return _apiLevel;
}

void RecordingHaptics::OnVibrate() {
    _calls.push_back({CallKind::Vibrate});
    Log::Info("haptics: vibrate");
}

void RecordingHaptics::OnPlayPreset(int type, bool fallbackToVibrate) {
    // The type is stored as given, so 9 is kept as 9 and logged as "preset 9 (unknown)".
    _calls.push_back({CallKind::PlayPreset, type, fallbackToVibrate});
    Log::Info("haptics: preset {} ({}){}", type, PresetName(type),
              fallbackToVibrate ? ", falls back to vibrate" : "");
}

}  // namespace holdout
