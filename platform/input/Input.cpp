/*
 * Keeps two snapshots of the device state, this frame's and the last one's, and answers the
 * pointer, key, axis and button queries from them. BeginFrame shifts the current snapshot into the
 * previous one and lets the installed source update the current one; the down and up queries then
 * compare the two. Axis and button names are turned into small ids that index the name tables here
 * and select the cases that read the state.
 */
#include "platform/input/Input.h"

#include <array>
#include <cassert>

#include "platform/core/Log.h"

namespace holdout {

namespace {
// The values are the ids AxisId returns and the indexes into AxisNames, so both must keep the same
// order, with AxisCount last.
enum Axis { MouseX, MouseY, Horizontal, Vertical, AxisCount };
// Numbered apart from the axes: "Horizontal" is button 0 but axis 2, so the two kinds of id must
// not be mixed.
enum Button { HorizontalButton, VerticalButton, Jump, ButtonCount };

constexpr std::array<std::string_view, AxisCount> AxisNames = {"Mouse X", "Mouse Y", "Horizontal",
                                                               "Vertical"};
constexpr std::array<std::string_view, ButtonCount> ButtonNames = {"Horizontal", "Vertical", "Jump"};

bool ValidPointerButton(int button) {
    return button >= 0 && button < InputState::PointerButtonCount;
}
}  // namespace

Input::Input(World& world) : _world(world) {}

void Input::BeginFrame() {
    // Copied before the poll; after it, both snapshots would be equal and no press or release
    // would ever show.
    _previous = _current;
    // Motion belongs to one frame, so it restarts at zero, while held keys and the position carry
    // over into the poll.
    _current.pointerMotion = {0.0f, 0.0f};
    if (_source) {
        _source->Poll(_world, _current);
    } else {
        // No device: everything is let go, and the pointer stays where it was.
        _current.pointerHeld = {};
        _current.keysHeld.reset();
    }
}

void Input::RefuseCursorLock() {
    // Cleared ahead of the early return, so a later refusal still unlocks, only without a second
    // log line.
    _cursorLocked = false;
    if (_lockRefusalLogged) return;
    _lockRefusalLogged = true;
    Log::Info("input: this device cannot lock the cursor; it stays free");
}

void Input::SetSource(std::unique_ptr<InputSource> source) {
    // The snapshots stay untouched until the next BeginFrame. With nullptr, a key held now reads
    // as up in that next frame.
    _source = std::move(source);
}

bool Input::GetMouseButton(int button) const {
    assert(ValidPointerButton(button) && "pointer buttons are 0 and 1");
    // Checked again because release builds drop the assert, and a bad index would read outside the
    // array.
    return ValidPointerButton(button) && _current.pointerHeld[button];
}

bool Input::GetMouseButtonDown(int button) const {
    assert(ValidPointerButton(button) && "pointer buttons are 0 and 1");
    return ValidPointerButton(button) && _current.pointerHeld[button] && !_previous.pointerHeld[button];
}

bool Input::GetMouseButtonUp(int button) const {
    assert(ValidPointerButton(button) && "pointer buttons are 0 and 1");
    return ValidPointerButton(button) && !_current.pointerHeld[button] && _previous.pointerHeld[button];
}

int Input::AxisId(std::string_view name) const {
    for (std::size_t i = 0; i < AxisNames.size(); ++i) {
        if (AxisNames[i] == name) return static_cast<int>(i);
    }
    return -1;
}

float Input::GetAxis(int axisId) const {
    switch (axisId) {
        case MouseX:
            // A pointer that moved 30 pixels to the right gives 3.0.
            return _current.pointerMotion.x * MouseAxisPerPixel;
        case MouseY:
            return _current.pointerMotion.y * MouseAxisPerPixel;
        case Horizontal:
            return KeyAxis(_current, Key::A, Key::LeftArrow, Key::D, Key::RightArrow);
        case Vertical:
            return KeyAxis(_current, Key::S, Key::DownArrow, Key::W, Key::UpArrow);
        default:
            assert(false && "an axis id that AxisId did not give");
            return 0.0f;
    }
}

int Input::ButtonId(std::string_view name) const {
    for (std::size_t i = 0; i < ButtonNames.size(); ++i) {
        if (ButtonNames[i] == name) return static_cast<int>(i);
    }
    return -1;
}

bool Input::GetButton(int buttonId) const {
    return ButtonHeld(_current, buttonId);
}

bool Input::GetButtonDown(int buttonId) const {
    // The keys of a button count as one: pressing D while A is held gives no new "Horizontal"
    // down, and up comes only when the last of them is let go.
    return ButtonHeld(_current, buttonId) && !ButtonHeld(_previous, buttonId);
}

bool Input::GetButtonUp(int buttonId) const {
    return !ButtonHeld(_current, buttonId) && ButtonHeld(_previous, buttonId);
}

bool Input::ButtonHeld(const InputState& state, int buttonId) {
    switch (buttonId) {
        case HorizontalButton:
            return Held(state, Key::A) || Held(state, Key::D) || Held(state, Key::LeftArrow) ||
                   Held(state, Key::RightArrow);
        case VerticalButton:
            return Held(state, Key::W) || Held(state, Key::S) || Held(state, Key::UpArrow) ||
                   Held(state, Key::DownArrow);
        case Jump:
            return Held(state, Key::Space);
        default:
            assert(false && "a button id that ButtonId did not give");
            return false;
    }
}

float Input::KeyAxis(const InputState& state, Key negative, Key negativeArrow, Key positive,
                     Key positiveArrow) {
    const bool up = Held(state, positive) || Held(state, positiveArrow);
    const bool down = Held(state, negative) || Held(state, negativeArrow);
    // Opposite directions cancel to 0, while A and the left arrow together still give -1, not -2.
    return (up ? 1.0f : 0.0f) - (down ? 1.0f : 0.0f);
}

}  // namespace holdout
