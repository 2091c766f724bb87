#pragma once

// The haptics package: preset vibration patterns and a plain vibration, played on a phone. The
// package in use is behind HapticsPackage::Current(); until another is installed it is a process-wide
// RecordingHaptics, which logs each call. Every call is traced ("haptics"), whichever is installed.
//
// Preset types: 0 selection, 1 success, 2 warning, 3 failure, 4 light impact, 5 medium impact,
// 6 heavy impact.

#include <string_view>

namespace holdout {

class HapticsPackage {
public:
    HapticsPackage() = default;
    HapticsPackage(const HapticsPackage&) = delete;
    HapticsPackage& operator=(const HapticsPackage&) = delete;
    virtual ~HapticsPackage() = default;

    // Readies (and lets go of) the feedback generators that some phones need before presets play.
    void PrepareGenerators();
    void ReleaseGenerators();
    // The phone system's API level (0 where there is none).
    int ApiLevel();
    void Vibrate();
    // Plays a preset; where the phone has no presets, a plain vibration if `fallbackToVibrate`.
    void PlayPreset(int type, bool fallbackToVibrate);

    // "light impact" for 4; "unknown" outside 0..6.
    static std::string_view PresetName(int type);

    static HapticsPackage& Current();
    // The caller keeps `package` alive while it is installed; nullptr brings back the default.
    static void Install(HapticsPackage* package);

protected:
    virtual void OnPrepareGenerators() = 0;
    virtual void OnReleaseGenerators() = 0;
    virtual int OnApiLevel() = 0;
    virtual void OnVibrate() = 0;
    virtual void OnPlayPreset(int type, bool fallbackToVibrate) = 0;
};

}  // namespace holdout
