#pragma once

// The game's vibrations, played through the haptics package in use. Every trigger but TriggerDefault
// plays only while the stored "Vibe" is exactly 1; TriggerDefault is the phone's plain vibration and
// ignores the switch. The package's feedback generators are prepared once, when this manager registers,
// and released when it is switched off.

#include <string>

#include "game/flow/SingletonBaseClass.h"
#include "platform/core/Handle.h"

namespace holdout {

class Registry;
class RichText;

class HapticPresets : public SingletonBaseClass<HapticPresets> {
public:
    // The package's preset numbers.
    enum Preset : int {
        Selection = 0,
        Success = 1,
        Warning = 2,
        Failure = 3,
        LightImpact = 4,
        MediumImpact = 5,
        HeavyImpact = 6,
    };

    static void Register(Registry& registry);

    void TriggerDefault();
    void TriggerVibrate();
    void TriggerSelection();
    void TriggerSuccess();
    void TriggerWarning();
    void TriggerFailure();
    void TriggerLightImpact();
    void TriggerMediumImpact();
    void TriggerHeavyImpact();

    Handle<RichText> debugTextBox;

protected:
    void AwakeCustom() override;
    void OnFirstFrame() override;
    void OnDisable() override;
    // Shows the platform line, "Platform : API version N False", on debugTextBox.
    void DisplayInformation();

    std::string platformString;

private:
    static bool IsVibeOn();
    static void PlayPreset(Preset preset);
};

}  // namespace holdout
