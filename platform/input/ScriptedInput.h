#pragma once

// An input source that plays timed events: pointer presses, moves and releases at screen points, key
// presses and releases, and presses of UI buttons found by object path. Tests queue events in C++;
// InputScript reads them from an --input file. Everything is keyed on frame numbers or game time, so a
// run with the same script is the same, frame for frame.
//
//     auto script = std::make_unique<ScriptedInput>();
//     script->Press(InputMoment::Frame(2), {540, 960}).Move(InputMoment::Frame(3), {600, 960});
//     world.GetSystem<Input>()->SetSource(std::move(script));
//
// Events run in the order they were queued; each waits for its moment and for the event before it.
// A button or key changes at most once a frame: an event that would change one a second time waits
// for the next frame, and so does everything after it.

#include <cstdint>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "platform/input/InputSource.h"
#include "platform/input/Key.h"

namespace holdout {

struct Time;

// When an event is due: from a frame number on (frame 1 is the first frame stepped), or from the first
// frame whose game time has reached a number of seconds.
struct InputMoment {
    enum class Unit : std::uint8_t { Frame, Seconds };

    static InputMoment Frame(std::uint64_t frame) { return {Unit::Frame, static_cast<double>(frame)}; }
    static InputMoment Seconds(double seconds) { return {Unit::Seconds, seconds}; }

    bool IsDue(const Time& time) const;

    Unit unit = Unit::Frame;
    double value = 0.0;
};

class ScriptedInput final : public InputSource {
public:
    enum class Action : std::uint8_t { Press, Move, Release, KeyDown, KeyUp, PressButton };

    struct Event {
        InputMoment when;
        Action action = Action::Move;
        glm::vec2 point{0.0f, 0.0f};
        int button = 0;
        Key key = Key::Space;
        // PressButton: the path of the button's object from a root (World::FindObject).
        std::string path;
        // The line of the script it came from (0 for events queued in code), for messages.
        int line = 0;
    };

    // `name` names the script in messages (the file of --input).
    explicit ScriptedInput(std::string name = "input script");

    // Pointer button `button` (0 or 1) goes down at `point`; the pointer lands there without moving.
    ScriptedInput& Press(InputMoment when, glm::vec2 point, int button = 0);
    // The pointer moves to `point`.
    ScriptedInput& Move(InputMoment when, glm::vec2 point);
    // The pointer moves to `point` and the button goes up there.
    ScriptedInput& Release(InputMoment when, glm::vec2 point, int button = 0);
    ScriptedInput& KeyDown(InputMoment when, Key key);
    ScriptedInput& KeyUp(InputMoment when, Key key);
    // Presses pointer button 0 at the centre of the screen rectangle of the UI object at `path`, taken
    // when the event is due, and releases it there in the next frame, so the UI routes it as a tap.
    ScriptedInput& PressButton(InputMoment when, std::string path);
    ScriptedInput& Add(Event event);

    // Every event has been played.
    bool Finished() const { return _next == _events.size(); }
    const std::string& Name() const { return _name; }

    void Poll(World& world, InputState& state) override;

private:
    enum class Outcome : std::uint8_t { Done, Wait };

    // Plays one due event, or says that it (and everything after it) waits for the next frame.
    // `changed` has a bit for every button and key changed this frame.
    Outcome Play(World& world, Event& event, InputState& state, std::uint32_t& changed);
    Outcome PressButton(World& world, Event& event, InputState& state, std::uint32_t& changed);
    // "file:line" of a scripted event, for messages.
    std::string Where(const Event& event) const;

    std::string _name;
    std::vector<Event> _events;
    std::size_t _next = 0;
};

}  // namespace holdout
