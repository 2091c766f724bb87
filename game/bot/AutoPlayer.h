#pragma once

// A bot that plays the game as a person would, through the same input path as a finger: an input
// source (Input::SetSource) that taps and drags on screen positions. It sees what a player sees: the
// screens' buttons (it taps the call to action, the win screen's next button, the fail screen's retry
// button, or its skip button once that shows), the zombies where the view camera shows them, and the
// crosshair's target marker. It reads the game's objects only to find those screen positions; the
// zombies it knows of are those the level's EnemiesManager keeps, taken in every few frames.
//
// In battle it picks the nearest living zombie on screen and, after its reaction time, puts the
// finger down and drags the view toward it; the finger stays down (the gun fires) while it aims, and
// it lifts the finger (taking cover) while it reacts to a new target. Its aim is off by a random error
// of up to `aimErrorDegrees`, drawn again after every reaction time, so it misses now and then. With no
// zombie on screen it sweeps the view from side to side.
//
// The bot draws from a generator of its own, seeded with the run's seed: the world's shared generator is
// seeded again by each level (so a level is laid out the same every time), which would make every
// attempt at a level the same whatever the seed. Every wait is counted in game time, so a level, its
// seed and the bot's options give the same run every time, headless or in a window.

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Handle.h"
#include "platform/core/Random.h"
#include "platform/input/InputSource.h"

namespace holdout {

class Camera;
class CapsuleCollider;
class SceneObject;
class World;
class Zombie;

class AutoPlayer final : public InputSource {
public:
    struct Options {
        // Seconds between seeing something (a new target, a screen) and acting on it.
        double reactionSeconds = 0.3;
        // The largest aiming error, in degrees off the zombie's centre.
        float aimErrorDegrees = 1.5f;
        // After this many finished attempts (won or lost) the bot quits the game (World::Quit, where it
        // would tap the end screen's button); 0 plays on.
        int attempts = 0;
    };

    AutoPlayer(World& world, Options options);

    void Poll(World& world, InputState& state) override;

private:
    enum class Screen : std::uint8_t { None, Start, Next, Retry, Skip };

    // Finds the objects whose screen positions the bot reads, when those it holds are gone.
    void Resolve(World& world);
    Screen VisibleScreen() const;
    // Taps the visible screen's button once the bot has reacted to it; true while a screen shows.
    bool PlayScreens(World& world, InputState& state);
    void PlayBattle(World& world, InputState& state);
    // The level's zombies that are in play, as its enemies manager keeps them.
    void RefreshZombies();
    // The nearest living zombie on screen, or an empty handle.
    Handle<Zombie> PickTarget(const Camera& camera) const;
    // Where the zombie's body centre shows on screen; false when it is behind the camera or off screen.
    bool ScreenPoint(const Camera& camera, const Zombie& zombie, glm::vec2& point) const;
    void DrawAimError();
    void Press(InputState& state, glm::vec2 point);
    void Release(InputState& state);
    // Moves the held finger by `drag` pixels; lifts it when it would leave the screen, to put it down
    // again at the home point next frame.
    void Drag(InputState& state, glm::vec2 drag);

    Options _options;
    Random _random;
    double _now = 0.0;
    int _finished = 0;
    std::uint64_t _lastResolveFrame = 0;

    Handle<SceneObject> _startButton;
    Handle<SceneObject> _nextButton;
    Handle<SceneObject> _retryButton;
    Handle<SceneObject> _skipButton;
    Handle<SceneObject> _crosshairTarget;
    Handle<Camera> _camera;

    // The screen showing, since when, and whether its button has been tapped.
    Screen _screen = Screen::None;
    double _screenSince = 0.0;
    bool _tapped = false;
    bool _tapHeld = false;

    std::vector<Handle<Zombie>> _zombies;
    std::uint64_t _zombiesFrame = 0;

    Handle<Zombie> _target;
    double _reactUntil = 0.0;
    double _nextErrorAt = 0.0;
    glm::vec2 _aimError{0.0f};
    bool _regrip = false;
    float _sweepLeft = 0.0f;
    float _sweepDirection = 1.0f;
};

}  // namespace holdout
