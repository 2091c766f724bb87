#pragma once

// The haptics package of headless runs and tests: it plays nothing, logs every call at info level
// ("haptics: preset 4 (light impact)") and keeps it.

#include <vector>

#include "platform/haptics/HapticsPackage.h"

namespace holdout {

class RecordingHaptics final : public HapticsPackage {
public:
    enum class CallKind { PrepareGenerators, ReleaseGenerators, ApiLevel, Vibrate, PlayPreset };

    struct Call {
        CallKind kind = CallKind::Vibrate;
        // PlayPreset only.
        int type = 0;
        bool fallbackToVibrate = false;

        friend bool operator==(const Call&, const Call&) = default;
    };

    // `apiLevel` is what ApiLevel reports; a device without a phone system has 0.
    explicit RecordingHaptics(int apiLevel = 0) : _apiLevel(apiLevel) {}

    const std::vector<Call>& Calls() const { return _calls; }
    void Clear() { _calls.clear(); }

protected:
    void OnPrepareGenerators() override;
    void OnReleaseGenerators() override;
    int OnApiLevel() override;
    void OnVibrate() override;
    void OnPlayPreset(int type, bool fallbackToVibrate) override;

private:
    int _apiLevel;
    std::vector<Call> _calls;
};

}  // namespace holdout
