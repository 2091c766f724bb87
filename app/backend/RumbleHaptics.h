#pragma once

// The haptics package of the windowed game: with a game controller connected, the phone's presets and
// its plain vibration become rumble patterns (a few steps of low- and high-frequency motor strength,
// each held for some milliseconds), played step by step from the frame loop (Update). Without a
// controller each call is logged, as headless.

#include <array>

#include "platform/haptics/HapticsPackage.h"

struct _SDL_GameController;

namespace holdout {

class RumbleHaptics final : public HapticsPackage {
public:
    struct Step {
        // Motor strengths from 0 to 1.
        float low = 0.0f;
        float high = 0.0f;
        int milliseconds = 0;
    };
    static constexpr int MaxSteps = 5;
    struct Pattern {
        std::array<Step, MaxSteps> steps{};
        int count = 0;
    };

    // The pattern of a preset type (0 to 6), or of the plain vibration for any other type.
    static const Pattern& PatternFor(int type);
    static const Pattern& VibratePattern();

    // The controller to rumble, or nullptr; the caller keeps it open while it is set.
    void SetController(_SDL_GameController* controller);
    // Starts the next step of the playing pattern when the current one is over; `nowMilliseconds` is
    // a steady clock (SDL_GetTicks64).
    void Update(unsigned long long nowMilliseconds);
    bool IsPlaying() const { return _pattern != nullptr; }
    // Plays a pattern on the controller, without the package's own trace and log; false when no
    // controller is connected.
    bool Rumble(const Pattern& pattern);

protected:
    void OnPrepareGenerators() override {}
    void OnReleaseGenerators() override {}
    int OnApiLevel() override { return 0; }
    void OnVibrate() override;
    void OnPlayPreset(int type, bool fallbackToVibrate) override;

private:
    _SDL_GameController* _controller = nullptr;
    const Pattern* _pattern = nullptr;
    int _step = 0;
    // When the current step ends; 0 until the first Update after a start.
    unsigned long long _stepEnds = 0;
};

}  // namespace holdout
