/*
 * Wraps each haptics call in a trace entry and hands it to the protected hook of the package it
 * was made on. Callers reach that object through Current(), which returns the installed pointer
 * or, while that is null, a recording default. An implementation overrides only the hooks and gets
 * its tracing from here.
 */
#include "platform/haptics/HapticsPackage.h"

#include <array>

#include "platform/core/Trace.h"
#include "platform/haptics/RecordingHaptics.h"

namespace holdout {

namespace {
constexpr std::array<std::string_view, 7> PresetNames = {
    "selection", "success", "warning", "failure", "light impact", "medium impact", "heavy impact",
};

HapticsPackage* installed = nullptr;

// Built on the first call that finds nothing installed, then kept for the rest of the process.
HapticsPackage& DefaultPackage() {
    static RecordingHaptics package;
    return package;
}
}  // namespace

void HapticsPackage::PrepareGenerators() {
    Trace::Write("haptics", {{"call", "prepare_generators"}});
    OnPrepareGenerators();
}

void HapticsPackage::ReleaseGenerators() {
    Trace::Write("haptics", {{"call", "release_generators"}});
    OnReleaseGenerators();
}

int HapticsPackage::ApiLevel() {
    // Runs before the trace, unlike the other hooks, because the entry carries the result.
    const int level = OnApiLevel();
    Trace::Write("haptics", {{"call", "api_level"}, {"result", level}});
    return level;
}

void HapticsPackage::Vibrate() {
    Trace::Write("haptics", {{"call", "vibrate"}});
    OnVibrate();
}

void HapticsPackage::PlayPreset(int type, bool fallbackToVibrate) {
    Trace::Write(
        "haptics",
        {{"call", "preset"}, {"type", type}, {"name", PresetName(type)}, {"fallback", fallbackToVibrate}});
    // An out-of-range type is passed on unchanged; only its traced name becomes "unknown".
    OnPlayPreset(type, fallbackToVibrate);
}

std::string_view HapticsPackage::PresetName(int type) {
    if (type < 0 || type >= static_cast<int>(PresetNames.size())) return "unknown";
    return PresetNames[static_cast<std::size_t>(type)];
}

HapticsPackage& HapticsPackage::Current() {
    return installed ? *installed : DefaultPackage();
}

void HapticsPackage::Install(HapticsPackage* package) {
    installed = package;
}

}  // namespace holdout
