/*
 * Replays a queue of input events into an InputState. The builder methods append through Add;
 * Poll, which has to run once a frame, plays events from _next on until one is not due or asks to
 * wait. Play and PressButton write the state and mark what they changed in a mask that lives for
 * one Poll call, and that mask is what holds a button or key to one change a frame. The queue is
 * not sorted by moment, so an event queued behind a later one is held back by it.
 */
#include "platform/input/ScriptedInput.h"

#include <cassert>

#include <fmt/format.h>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/InputState.h"
#include "platform/ui/RectTransform.h"

namespace holdout {

namespace {
// Game time adds up the fixed step, so "1.5 s" may be reached a hair below 1.5.
constexpr double TimeTolerance = 1e-6;

std::uint32_t PointerBit(int button) {
    return 1u << button;
}

// Keys take the bits above the pointer buttons in the same 32-bit mask: with two buttons, Space
// (0) is bit 2 and Alpha3 (17) is bit 19. That leaves room for 30 keys.
std::uint32_t KeyBit(Key key) {
    return 1u << (InputState::PointerButtonCount + static_cast<int>(key));
}

ScriptedInput::Event MakeEvent(InputMoment when, ScriptedInput::Action action) {
    ScriptedInput::Event event;
    event.when = when;
    event.action = action;
    return event;
}
}  // namespace

bool InputMoment::IsDue(const Time& time) const {
    // At or past the frame, not equal to it: an event held up by the one before it is still due in
    // later frames.
    if (unit == Unit::Frame) return static_cast<double>(time.frameCount) >= value;
    return time.time + TimeTolerance >= value;
}

ScriptedInput::ScriptedInput(std::string name) : _name(std::move(name)) {}

ScriptedInput& ScriptedInput::Press(InputMoment when, glm::vec2 point, int button) {
    Event event = MakeEvent(when, Action::Press);
    event.point = point;
    event.button = button;
    return Add(std::move(event));
}

ScriptedInput& ScriptedInput::Move(InputMoment when, glm::vec2 point) {
    Event event = MakeEvent(when, Action::Move);
    event.point = point;
    return Add(std::move(event));
}

ScriptedInput& ScriptedInput::Release(InputMoment when, glm::vec2 point, int button) {
    Event event = MakeEvent(when, Action::Release);
    event.point = point;
    event.button = button;
    return Add(std::move(event));
}

ScriptedInput& ScriptedInput::KeyDown(InputMoment when, Key key) {
    Event event = MakeEvent(when, Action::KeyDown);
    event.key = key;
    return Add(std::move(event));
}

ScriptedInput& ScriptedInput::KeyUp(InputMoment when, Key key) {
    Event event = MakeEvent(when, Action::KeyUp);
    event.key = key;
    return Add(std::move(event));
}

ScriptedInput& ScriptedInput::PressButton(InputMoment when, std::string path) {
    Event event = MakeEvent(when, Action::PressButton);
    event.path = std::move(path);
    return Add(std::move(event));
}

ScriptedInput& ScriptedInput::Add(Event event) {
    // Play uses the button as an array index and a shift count. Key and move events pass because
    // their button stays at the default 0.
    assert(event.button >= 0 && event.button < InputState::PointerButtonCount &&
           "pointer buttons are 0 and 1");
    _events.push_back(std::move(event));
    return *this;
}

void ScriptedInput::Poll(World& world, InputState& state) {
    std::uint32_t changed = 0;
    while (_next < _events.size()) {
        Event& event = _events[_next];
        if (!event.when.IsDue(world.GetTime())) return;
        // _next stays put on a wait, so the next call tries the same event again with an empty
        // mask.
        if (Play(world, event, state, changed) == Outcome::Wait) return;
        ++_next;
    }
}

ScriptedInput::Outcome ScriptedInput::Play(World& world, Event& event, InputState& state,
                                           std::uint32_t& changed) {
    switch (event.action) {
        case Action::Press:
        case Action::Release: {
            const bool down = event.action == Action::Press;
            const std::uint32_t bit = PointerBit(event.button);
            // Pressing a button that is already down changes nothing, so it neither waits nor uses
            // up the frame's change. With a press and a release both due in frame 5, the press
            // plays in frame 5 and the release in frame 6.
            if (state.pointerHeld[event.button] != down) {
                // The wait has to come before the state is touched; otherwise the retry would add
                // the motion a second time.
                if (changed & bit) return Outcome::Wait;
                changed |= bit;
            }
            // A finger lands where it touches without moving there; a release ends a move.
            if (!down) state.pointerMotion += event.point - state.pointerPosition;
            state.pointerPosition = event.point;
            state.pointerHeld[event.button] = down;
            return Outcome::Done;
        }
        case Action::Move:
            // Motion adds up over the events of a frame and is taken before the position is
            // overwritten: moves from x 540 to 570 and then to 600 give 30 + 30 = 60.
            state.pointerMotion += event.point - state.pointerPosition;
            state.pointerPosition = event.point;
            return Outcome::Done;
        case Action::KeyDown:
        case Action::KeyUp: {
            const bool down = event.action == Action::KeyDown;
            const std::size_t index = static_cast<std::size_t>(event.key);
            const std::uint32_t bit = KeyBit(event.key);
            if (state.keysHeld[index] != down) {
                if (changed & bit) return Outcome::Wait;
                changed |= bit;
            }
            state.keysHeld[index] = down;
            return Outcome::Done;
        }
        case Action::PressButton:
            return PressButton(world, event, state, changed);
    }
    return Outcome::Done;
}

ScriptedInput::Outcome ScriptedInput::PressButton(World& world, Event& event, InputState& state,
                                                  std::uint32_t& changed) {
    // Checked before the lookup, so that the rectangle is read in the same frame as the press.
    if (changed & PointerBit(0)) return Outcome::Wait;
    const SceneObject* object = world.FindObject(event.path);
    const RectTransform* rect = object ? object->GetComponent<RectTransform>() : nullptr;
    if (!rect) {
        // The game goes on without the press, as it would if the player missed the button.
        Log::Error("{}: {} \"{}\" to press", Where(event), object ? "no RectTransform on" : "no object at",
                   event.path);
        // Done rather than Wait: waiting for an object that may never appear would hold up the
        // rest of the script.
        return Outcome::Done;
    }
    const glm::vec2 centre = rect->ScreenRect().Center();
    changed |= PointerBit(0);
    // The position is set without adding motion, so the jump to the button does not look like a
    // drag.
    state.pointerPosition = centre;
    state.pointerHeld[0] = true;
    // The event stays first in line as the release, which the next frame plays.
    event.action = Action::Release;
    // The release plays at this stored point even if the object has moved or gone by then, and the
    // path is not looked up again.
    event.point = centre;
    event.button = 0;
    return Outcome::Wait;
}

std::string ScriptedInput::Where(const Event& event) const {
    return event.line > 0 ? fmt::format("{}:{}", _name, event.line) : _name;
}

}  // namespace holdout
