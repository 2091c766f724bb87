#include "game/bot/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "game/enemies/EnemiesManager.h"
#include "game/enemies/Zombie.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/InputState.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

namespace holdout {

namespace {

constexpr const char* StartButtonPath = "Managers/UI/CallToAction/StartButton";
constexpr const char* NextButtonPath = "Managers/UI/Win/NextButton";
constexpr const char* RetryButtonPath = "Managers/UI/Fail/RetryButton";
constexpr const char* SkipButtonPath = "Managers/UI/Fail/SkipButton";
constexpr const char* CrosshairTargetPath = "PlayerRig/HUD/CrosshairTarget";

// Objects that are gone are looked for again at most this often (frames), so that a scene without a
// player rig costs no search every frame.
constexpr std::uint64_t ResolveEveryFrames = 30;
// The zombies on screen are taken in about as often as a person's eyes move (frames).
constexpr std::uint64_t LookEveryFrames = 6;
// A screen is read for this long before its button is tapped, on top of the reaction time: screens
// slide in.
constexpr double ScreenReadSeconds = 0.5;
// With no zombie on screen the bot waits this long, then sweeps the view across in one stroke.
constexpr double NoTargetPatienceSeconds = 1.0;
constexpr float SweepStrokePixels = 600.0f;
constexpr float SweepPixelsPerFrame = 30.0f;
// The finger moves this share of the way from the crosshair to the aim point each frame, and no faster
// than the most pixels a frame: the view lags behind the finger, and a hand that chased it harder would
// overshoot.
constexpr float DragGain = 0.03f;
constexpr float MaxDragPixels = 40.0f;
// Where the finger goes down, and the band it keeps to, as shares of the screen.
constexpr float HomeX = 0.5f;
constexpr float HomeY = 0.4f;
constexpr float BandMin = 0.1f;
constexpr float BandMax = 0.9f;

constexpr float DegreesToRadians = 0.017453292f;

bool Shown(const Handle<SceneObject>& object) {
    const SceneObject* found = object.Get();
    return found && found->IsActiveInHierarchy();
}

glm::vec2 ScreenSize() {
    return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

glm::vec2 Home() {
    return ScreenSize() * glm::vec2(HomeX, HomeY);
}

}  // namespace

AutoPlayer::AutoPlayer(World& world, Options options) : _options(options), _random(world.Settings().seed) {
    Resolve(world);
}

void AutoPlayer::Poll(World& world, InputState& state) {
    _now = world.GetTime().time;
    Resolve(world);
    if (_tapHeld) {
        // The second half of a tap: the finger comes up where it went down.
        Release(state);
        _tapHeld = false;
        return;
    }
    if (PlayScreens(world, state)) return;
    PlayBattle(world, state);
}

void AutoPlayer::Resolve(World& world) {
    const bool complete =
        _startButton && _nextButton && _retryButton && _skipButton && _crosshairTarget && _camera;
    const std::uint64_t frame = world.GetTime().frameCount;
    if (complete || (_lastResolveFrame != 0 && frame < _lastResolveFrame + ResolveEveryFrames)) return;
    _lastResolveFrame = std::max<std::uint64_t>(frame, 1);
    _startButton = world.FindObject(StartButtonPath);
    _nextButton = world.FindObject(NextButtonPath);
    _retryButton = world.FindObject(RetryButtonPath);
    _skipButton = world.FindObject(SkipButtonPath);
    _crosshairTarget = world.FindObject(CrosshairTargetPath);
    _camera = Camera::Main(world);
}

AutoPlayer::Screen AutoPlayer::VisibleScreen() const {
    // After enough losses the fail screen offers the skip button beside retry: a stuck player takes it.
    if (Shown(_skipButton)) return Screen::Skip;
    if (Shown(_retryButton)) return Screen::Retry;
    if (Shown(_nextButton)) return Screen::Next;
    if (Shown(_startButton)) return Screen::Start;
    return Screen::None;
}

bool AutoPlayer::PlayScreens(World& world, InputState& state) {
    const Screen visible = VisibleScreen();
    if (visible != _screen) {
        const bool ended = visible != Screen::None && visible != Screen::Start;
        const bool wasEnded = _screen != Screen::None && _screen != Screen::Start;
        if (ended && !wasEnded) ++_finished;
        _screen = visible;
        _screenSince = _now;
        _tapped = false;
    }
    if (visible == Screen::None) return false;
    if (state.pointerHeld[0]) {
        Release(state);
        return true;
    }
    if (_tapped || _now < _screenSince + ScreenReadSeconds + _options.reactionSeconds) return true;
    _tapped = true;
    if (visible != Screen::Start && _options.attempts > 0 && _finished >= _options.attempts) {
        world.Quit();
        return true;
    }
    const Handle<SceneObject>& button = visible == Screen::Skip    ? _skipButton
                                        : visible == Screen::Retry ? _retryButton
                                        : visible == Screen::Next  ? _nextButton
                                                                   : _startButton;
    const RectTransform* rect = button->GetComponent<RectTransform>();
    if (!rect) return true;
    Press(state, rect->ScreenRect().Center());
    _tapHeld = true;
    return true;
}

void AutoPlayer::PlayBattle(World& world, InputState& state) {
    const Camera* camera = _camera.Get();
    if (!camera) {
        if (state.pointerHeld[0]) Release(state);
        return;
    }
    const std::uint64_t frame = world.GetTime().frameCount;
    if (frame >= _zombiesFrame + LookEveryFrames || _zombiesFrame == 0) {
        RefreshZombies();
        _zombiesFrame = std::max<std::uint64_t>(frame, 1);
    }

    glm::vec2 aim{0.0f};
    const Zombie* target = _target.Get();
    if (!target || target->IsDead() || !ScreenPoint(*camera, *target, aim)) {
        const Handle<Zombie> next = PickTarget(*camera);
        if (!(next == _target)) {
            // Whatever the bot looks at next, it first takes it in.
            _reactUntil = _now + (next ? _options.reactionSeconds : NoTargetPatienceSeconds);
            _nextErrorAt = _reactUntil;
        }
        _target = next;
        target = _target.Get();
        if (target) ScreenPoint(*camera, *target, aim);
    }

    if (_regrip) {
        // The finger was lifted at the edge of its band last frame; it goes down at home again.
        _regrip = false;
        Press(state, Home());
        return;
    }
    if (!target) {
        if (_sweepLeft > 0.0f && state.pointerHeld[0]) {
            const float step = std::min(SweepPixelsPerFrame, _sweepLeft);
            _sweepLeft -= step;
            Drag(state, {_sweepDirection * step, 0.0f});
            return;
        }
        if (state.pointerHeld[0]) {
            Release(state);
            _sweepDirection = -_sweepDirection;
            _reactUntil = _now + NoTargetPatienceSeconds;
            return;
        }
        if (_now < _reactUntil) return;
        Press(state, Home());
        _sweepLeft = SweepStrokePixels;
        return;
    }
    _sweepLeft = 0.0f;
    if (_now < _reactUntil) {
        if (state.pointerHeld[0]) Release(state);
        return;
    }
    if (!state.pointerHeld[0]) {
        Press(state, Home());
        return;
    }
    // While the marker shows the target under the crosshair the hand is content and keeps its error;
    // otherwise it corrects it after every reaction time.
    const bool onTarget = Shown(_crosshairTarget);
    if (!onTarget && _now >= _nextErrorAt) {
        DrawAimError();
        _nextErrorAt = _now + _options.reactionSeconds;
    }
    const float pixelsPerDegree =
        ScreenSize().y * 0.5f / std::tan(camera->FieldOfView * 0.5f * DegreesToRadians) * DegreesToRadians;
    const glm::vec2 offset = aim + _aimError * pixelsPerDegree - ScreenSize() * 0.5f;
    Drag(state, glm::clamp(offset * DragGain, glm::vec2(-MaxDragPixels), glm::vec2(MaxDragPixels)));
}

void AutoPlayer::RefreshZombies() {
    _zombies.clear();
    const EnemiesManager* enemies = EnemiesManager::Instance();
    if (!enemies) return;
    for (const Handle<Zombie>& handle : enemies->Zombies()) {
        const Zombie* zombie = handle.Get();
        if (zombie && zombie->Object().IsActiveInHierarchy()) _zombies.push_back(handle);
    }
}

Handle<Zombie> AutoPlayer::PickTarget(const Camera& camera) const {
    const glm::vec3 eye = camera.GetTransform().GetPosition();
    Handle<Zombie> nearest;
    float nearestDistance = std::numeric_limits<float>::max();
    glm::vec2 point{0.0f};
    for (const Handle<Zombie>& handle : _zombies) {
        const Zombie* zombie = handle.Get();
        if (!zombie || zombie->IsDead() || !ScreenPoint(camera, *zombie, point)) continue;
        const float distance = glm::distance(eye, zombie->GetTransform().GetPosition());
        if (distance < nearestDistance) {
            nearestDistance = distance;
            nearest = handle;
        }
    }
    return nearest;
}

bool AutoPlayer::ScreenPoint(const Camera& camera, const Zombie& zombie, glm::vec2& point) const {
    const SceneObject* body = zombie.RootCharacter.Get();
    if (!body) return false;
    const CapsuleCollider* capsule = body->GetComponent<CapsuleCollider>();
    const glm::vec3 centre = body->GetTransform().TransformPoint(capsule ? capsule->Center : glm::vec3(0.0f));
    const glm::vec3 projected = camera.WorldToScreenPoint(centre);
    if (projected.z <= 0.0f) return false;
    point = glm::vec2(projected);
    const glm::vec2 size = ScreenSize();
    return point.x >= 0.0f && point.y >= 0.0f && point.x <= size.x && point.y <= size.y;
}

void AutoPlayer::DrawAimError() {
    Random& random = _random;
    const float angle = random.Range(0.0f, 6.2831853f);
    const float radius = _options.aimErrorDegrees * std::sqrt(random.Value());
    _aimError = glm::vec2(std::cos(angle), std::sin(angle)) * radius;
}

void AutoPlayer::Press(InputState& state, glm::vec2 point) {
    state.pointerPosition = point;
    state.pointerHeld[0] = true;
}

void AutoPlayer::Release(InputState& state) {
    state.pointerHeld[0] = false;
}

void AutoPlayer::Drag(InputState& state, glm::vec2 drag) {
    const glm::vec2 size = ScreenSize();
    const glm::vec2 to = state.pointerPosition + drag;
    if (to.x < size.x * BandMin || to.x > size.x * BandMax || to.y < size.y * BandMin ||
        to.y > size.y * BandMax) {
        Release(state);
        _regrip = true;
        return;
    }
    state.pointerMotion += drag;
    state.pointerPosition = to;
}

}  // namespace holdout
