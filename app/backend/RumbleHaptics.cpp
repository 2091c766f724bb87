/*
 * Turns haptic calls into timed motor commands on a game controller. A call only records which
 * pattern to play and rewinds it; the motors start at the next Update, which then moves on one
 * step at a time as the clock passes each step's end. A new call replaces the pattern in progress.
 */
#include "app/backend/RumbleHaptics.h"

#include <SDL.h>

#include "platform/core/Log.h"

namespace holdout {

namespace {
using Pattern = RumbleHaptics::Pattern;

// Light, short buzzes for taps; longer and stronger ones for outcomes.
const std::array<Pattern, 7> Presets = {{
    {{{{0.0f, 0.35f, 20}}}, 1},                                       // selection
    {{{{0.3f, 0.6f, 60}, {0.0f, 0.0f, 60}, {0.5f, 1.0f, 90}}}, 3},    // success
    {{{{0.6f, 0.6f, 110}, {0.0f, 0.0f, 80}, {0.6f, 0.6f, 110}}}, 3},  // warning
    {{{{0.8f, 0.7f, 90}, {0.0f, 0.0f, 60}, {0.8f, 0.7f, 90}, {0.0f, 0.0f, 60}, {1.0f, 0.9f, 140}}},
     5},                        // failure
    {{{{0.2f, 0.4f, 30}}}, 1},  // light impact
    {{{{0.5f, 0.6f, 45}}}, 1},  // medium impact
    {{{{1.0f, 0.8f, 70}}}, 1},  // heavy impact
}};
const Pattern Vibration = {{{{1.0f, 1.0f, 400}}}, 1};

// Adding a half rounds to nearest: 0.35 gives 22937, and 1 gives 65535, the most a Uint16 holds.
Uint16 Motor(float strength) {
    return static_cast<Uint16>(strength * 65535.0f + 0.5f);
}
}  // namespace

const Pattern& RumbleHaptics::PatternFor(int type) {
    if (type < 0 || type >= static_cast<int>(Presets.size())) return Vibration;
    return Presets[static_cast<std::size_t>(type)];
}

const Pattern& RumbleHaptics::VibratePattern() {
    return Vibration;
}

void RumbleHaptics::SetController(_SDL_GameController* controller) {
    _controller = controller;
    if (!controller) _pattern = nullptr;
}

void RumbleHaptics::OnVibrate() {
    if (!_controller) {
        Log::Info("haptics: vibrate");
        return;
    }
    Rumble(Vibration);
}

void RumbleHaptics::OnPlayPreset(int type, bool fallbackToVibrate) {
    if (!_controller) {
        Log::Info("haptics: preset {} ({}){}", type, PresetName(type),
                  fallbackToVibrate ? ", falls back to vibrate" : "");
        return;
    }
    Rumble(PatternFor(type));
}

bool RumbleHaptics::Rumble(const Pattern& pattern) {
    if (!_controller) return false;
    // Only the address is kept, so the pattern must outlive its playback, as the constant tables
    // here do.
    _pattern = &pattern;
    _step = 0;
    _stepEnds = 0;
    return true;
}

void RumbleHaptics::Update(unsigned long long nowMilliseconds) {
    if (!_pattern || !_controller) return;
    // Zero means that step 0 has not been sent yet, so the first Update must not skip past it.
    if (_stepEnds != 0) {
        if (nowMilliseconds < _stepEnds) return;
        ++_step;
    }
    if (_step >= _pattern->count) {
        _pattern = nullptr;
        return;
    }
    const Step& step = _pattern->steps[static_cast<std::size_t>(_step)];
    SDL_GameControllerRumble(_controller, Motor(step.low), Motor(step.high),
                             static_cast<Uint32>(step.milliseconds));
    // Counted from now, so a late frame delays the later steps instead of shortening them.
    _stepEnds = nowMilliseconds + static_cast<unsigned long long>(step.milliseconds);
}

}  // namespace holdout
