/*
 * Collects SDL events between frames and hands them to the game as one input state per Poll.
 * Button and key changes go through a ring buffer in the order they happened, while pointer
 * position and motion are gathered directly. Mouse, first finger and right trigger all drive
 * pointer button 0, so they share one record of how that button will stand once the queue is
 * drained. Window points pass through the letterbox to become screen points.
 */
#include "app/backend/SdlInput.h"

#include <SDL.h>

#include <cmath>
#include <glm/common.hpp>
#include <optional>

#include "platform/core/Screen.h"
#include "platform/input/Key.h"

namespace holdout {

namespace {
// Scancodes name physical keys, so W, A, S and D keep their places on other keyboard layouts.
std::optional<Key> KeyOf(SDL_Scancode code) {
    switch (code) {
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_M:
            return Key::M;
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        case SDL_SCANCODE_ESCAPE:
            return Key::Escape;
        case SDL_SCANCODE_W:
            return Key::W;
        case SDL_SCANCODE_A:
            return Key::A;
        case SDL_SCANCODE_S:
            return Key::S;
        case SDL_SCANCODE_D:
            return Key::D;
        case SDL_SCANCODE_LSHIFT:
            return Key::LeftShift;
        case SDL_SCANCODE_LCTRL:
            return Key::LeftControl;
        case SDL_SCANCODE_C:
            return Key::C;
        case SDL_SCANCODE_R:
            return Key::R;
        case SDL_SCANCODE_G:
            return Key::G;
        case SDL_SCANCODE_Q:
            return Key::Q;
        case SDL_SCANCODE_E:
            return Key::E;
        case SDL_SCANCODE_1:
            return Key::Alpha1;
        case SDL_SCANCODE_2:
            return Key::Alpha2;
        case SDL_SCANCODE_3:
            return Key::Alpha3;
        case SDL_SCANCODE_LEFT:
            return Key::LeftArrow;
        case SDL_SCANCODE_RIGHT:
            return Key::RightArrow;
        case SDL_SCANCODE_UP:
            return Key::UpArrow;
        case SDL_SCANCODE_DOWN:
            return Key::DownArrow;
        default:
            return std::nullopt;
    }
}

// Stick deflection below this reads as centred.
constexpr float StickDeadZone = 0.2f;
constexpr float TriggerHeldAt = 0.5f;
}  // namespace

SdlInput::~SdlInput() {
    if (_controller) SDL_GameControllerClose(_controller);
}

// The ring holds _count changes starting at _head, and the next free slot is _head + _count,
// wrapped round. Dropping the oldest moves _head on by one, which frees exactly the slot written
// next.
void SdlInput::Push(const Change& change) {
    if (_count == QueueSize) {
        // A full queue drops its oldest change rather than the newest.
        _head = (_head + 1) % QueueSize;
        --_count;
    }
    _queue[static_cast<std::size_t>((_head + _count) % QueueSize)] = change;
    ++_count;
}

// Compares with the state after all queued changes, not with what the game last saw, so a repeated
// press or release adds nothing. A press outside the picture is ignored, and its release then
// finds the button already up. A release outside still counts, at the clamped point, so a drag
// that ends there doesn't leave the button held.
void SdlInput::PointerButton(int button, bool held, glm::vec2 windowPoint) {
    auto& willHold = _pointerWillHold[static_cast<std::size_t>(button)];
    if (held == willHold) return;
    glm::vec2 point = _letterbox.ToScreenClamped(windowPoint);
    if (held) {
        const std::optional<glm::vec2> inside = _letterbox.ToScreen(windowPoint);
        if (!inside) return;
        point = *inside;
    }
    willHold = held;
    _position = point;
    Push({Change::Kind::Pointer, button, held, point});
}

void SdlInput::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches come as finger events; SDL's mouse copies of them would press twice.
            if (event.button.which == SDL_TOUCH_MOUSEID) break;
            const int button = event.button.button == SDL_BUTTON_LEFT    ? 0
                               : event.button.button == SDL_BUTTON_RIGHT ? 1
                                                                         : -1;
            if (button < 0) break;
            PointerButton(button, event.type == SDL_MOUSEBUTTONDOWN,
                          {static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
            break;
        }
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            const glm::vec2 window{static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)};
            // The previous point is rebuilt from the relative motion and both ends are clamped, so
            // the difference is in screen pixels and movement beyond the picture's edge adds
            // nothing.
            const glm::vec2 before =
                _letterbox.ToScreenClamped(window - glm::vec2(static_cast<float>(event.motion.xrel),
                                                              static_cast<float>(event.motion.yrel)));
            const glm::vec2 after = _letterbox.ToScreenClamped(window);
            // In relative mode (cursor locked) SDL keeps the cursor still and reports the motion only.
            _motion += SDL_GetRelativeMouseMode() ? glm::vec2(static_cast<float>(event.motion.xrel),
                                                              -static_cast<float>(event.motion.yrel))
                                                  : after - before;
            if (!SDL_GetRelativeMouseMode()) _position = after;
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            int width = 0;
            int height = 0;
            SDL_Window* window = SDL_GetWindowFromID(event.tfinger.windowID);
            if (window) SDL_GetWindowSize(window, &width, &height);
            // SDL gives finger positions as fractions of the window, so they are scaled to window
            // points first.
            const glm::vec2 point{event.tfinger.x * static_cast<float>(width),
                                  event.tfinger.y * static_cast<float>(height)};
            // One finger at a time acts as the pointer; others are ignored until it lifts. A touch
            // that starts outside the picture is not followed at all.
            if (event.type == SDL_FINGERDOWN && !_fingerDown) {
                if (!_letterbox.ToScreen(point)) break;
                _finger = event.tfinger.fingerId;
                _fingerDown = true;
                const glm::vec2 screen = _letterbox.ToScreenClamped(point);
                _position = screen;
                PointerButton(0, true, point);
            } else if (_fingerDown && event.tfinger.fingerId == _finger) {
                const glm::vec2 screen = _letterbox.ToScreenClamped(point);
                // Motion must be taken before _position is overwritten, as it is the distance from
                // the old position.
                _motion += screen - _position;
                _position = screen;
                if (event.type == SDL_FINGERUP) {
                    _fingerDown = false;
                    PointerButton(0, false, point);
                }
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // A held key makes the system send repeats, which are not new presses.
            if (event.key.repeat) break;
            if (const std::optional<Key> key = KeyOf(event.key.keysym.scancode)) {
                Push({Change::Kind::Key, static_cast<int>(*key), event.type == SDL_KEYDOWN, _position});
            }
            break;
        case SDL_CONTROLLERDEVICEADDED:
            ControllerAdded(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            ControllerRemoved(event.cdevice.which);
            break;
        case SDL_CONTROLLERAXISMOTION: {
            if (event.caxis.which != _controllerId) break;
            const float value = static_cast<float>(event.caxis.value) / 32767.0f;
            // The deflection is only stored, because SDL reports an axis when it changes; Poll
            // applies it each frame while the stick is held.
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_RIGHTX) _stick.x = value;
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_RIGHTY) _stick.y = -value;
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
                // The trigger sends many values on its way, and only crossing the threshold
                // counts: 16383 reads as just under 0.5 and is up, 16384 is held.
                const bool held = value >= TriggerHeldAt;
                if (held != _triggerHeld) {
                    _triggerHeld = held;
                    // A position of exactly zero is taken to mean that nothing has moved the
                    // pointer yet, so the press goes to the middle of the picture instead of its
                    // corner.
                    if (held && !_pointerWillHold[0] && _position == glm::vec2(0.0f)) {
                        _position = {static_cast<float>(_letterbox.Width()) * 0.5f,
                                     static_cast<float>(_letterbox.Height()) * 0.5f};
                    }
                    if (held != _pointerWillHold[0]) {
                        _pointerWillHold[0] = held;
                        Push({Change::Kind::Pointer, 0, held, _position});
                    }
                }
            }
            break;
        }
        default:
            break;
    }
}

void SdlInput::ControllerAdded(int deviceIndex) {
    // The first controller is kept and later ones are ignored. The added event carries a device
    // index, but the later events carry an instance id, so that id is looked up here for
    // comparing.
    if (_controller) return;
    _controller = SDL_GameControllerOpen(deviceIndex);
    if (_controller) _controllerId = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(_controller));
}

void SdlInput::ControllerRemoved(int instanceId) {
    if (!_controller || instanceId != _controllerId) return;
    SDL_GameControllerClose(_controller);
    _controller = nullptr;
    _controllerId = -1;
    // No more axis events will come to centre the stick, and without this Poll would keep moving
    // the pointer.
    _stick = glm::vec2(0.0f);
}

void SdlInput::Poll(World&, InputState& state) {
    // Either axis beyond the dead zone lets both through unchanged. The step is per Poll, not per
    // second.
    if (std::abs(_stick.x) > StickDeadZone || std::abs(_stick.y) > StickDeadZone) {
        const glm::vec2 step = _stick * StickPixelsPerFrame;
        const glm::vec2 moved =
            glm::clamp(_position + step, glm::vec2(0.0f),
                       glm::vec2(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())));
        // Only the distance really moved counts: from x = 5, a step of -12 stops at 0 and adds -5.
        _motion += moved - _position;
        _position = moved;
    }
    std::array<bool, InputState::PointerButtonCount> pointerChanged{};
    std::bitset<KeyCount> keyChanged;
    state.pointerPosition = _position;
    while (_count > 0) {
        const Change& change = _queue[static_cast<std::size_t>(_head)];
        const auto index = static_cast<std::size_t>(change.index);
        if (change.kind == Change::Kind::Pointer) {
            // Each button or key changes at most once per Poll, so a quick tap isn't lost: with a
            // press and release of Space both queued, this Poll reports it held and the next one
            // released. The loop stops at the second change instead of skipping it, which keeps
            // later changes in order.
            if (pointerChanged[index]) break;
            pointerChanged[index] = true;
            state.pointerHeld[index] = change.held;
            state.pointerPosition = change.position;
        } else {
            if (keyChanged[index]) break;
            keyChanged[index] = true;
            state.keysHeld[index] = change.held;
        }
        _head = (_head + 1) % QueueSize;
        --_count;
    }
    // A press lands where it was made; the pointer catches up with later moves once the queue is empty.
    if (_count == 0) state.pointerPosition = _position;
    // Motion is the sum since the last Poll, so it is cleared once handed over.
    state.pointerMotion = _motion;
    _motion = glm::vec2(0.0f);
}

}  // namespace holdout
