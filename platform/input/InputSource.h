#pragma once

// Where the Input system gets each frame's state: a device, a script, or nothing (no input at all).

namespace holdout {

class World;
struct InputState;

class InputSource {
public:
    virtual ~InputSource() = default;

    // Brings `state` to the frame that is starting (the world's clock has already moved on). It holds
    // the last frame's state, with the pointer motion reset to zero. A source changes each button and
    // key at most once per frame, so that no press is lost between two frames.
    virtual void Poll(World& world, InputState& state) = 0;
};

}  // namespace holdout
