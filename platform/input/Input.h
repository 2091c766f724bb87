#pragma once

// The input system: one frame of pointer, key and axis state, pulled from its InputSource at the start
// of every frame (BeginFrame, before any component hook), so every component sees the same state all
// frame. Look it up once: GetWorld().GetSystem<Input>().
//
// Pointer: buttons 0 (left button, first finger) and 1 (right button); position in screen pixels,
// origin bottom-left, y up.
// Axes (AxisId):
//   "Mouse X", "Mouse Y"      the pointer's motion this frame, MouseAxisPerPixel axis units per pixel,
//                             positive to the right and upward
//   "Horizontal", "Vertical"  -1, 0 or 1 from the keys A/D or the left/right arrows, and S/W or the
//                             down/up arrows (no smoothing)
// Buttons (ButtonId): "Horizontal" (A, D or a left/right arrow held), "Vertical" (W, S or an up/down
// arrow held), "Jump" (Space).
// "Down" and "Up" queries are true only in the frame in which the button or key changed.
//
// The cursor lock flag is the game's request to hide the pointer and keep it in the window; a device
// with a cursor applies it, the headless one only keeps it. A device that cannot lock the cursor calls
// RefuseCursorLock, which clears the flag (logged once).

#include <glm/vec2.hpp>
#include <memory>
#include <string_view>

#include "platform/core/WorldSystem.h"
#include "platform/input/InputSource.h"
#include "platform/input/InputState.h"
#include "platform/input/Key.h"

namespace holdout {

class Input final : public WorldSystem {
public:
    // Axis units per pixel of pointer motion for "Mouse X" and "Mouse Y".
    static constexpr float MouseAxisPerPixel = 0.1f;

    explicit Input(World& world);

    FramePhase Phase() const override { return FramePhase::Input; }
    void BeginFrame() override;

    // Takes the source of the following frames; nullptr means no input (nothing held from then on).
    void SetSource(std::unique_ptr<InputSource> source);
    InputSource* GetSource() const { return _source.get(); }

    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    glm::vec2 MousePosition() const { return _current.pointerPosition; }

    // The id of an axis or button by its name, or -1 if there is none. Resolve ids once.
    int AxisId(std::string_view name) const;
    float GetAxis(int axisId) const;
    int ButtonId(std::string_view name) const;
    bool GetButton(int buttonId) const;
    bool GetButtonDown(int buttonId) const;
    bool GetButtonUp(int buttonId) const;

    bool GetKey(Key key) const { return Held(_current, key); }
    bool GetKeyDown(Key key) const { return Held(_current, key) && !Held(_previous, key); }
    bool GetKeyUp(Key key) const { return !Held(_current, key) && Held(_previous, key); }

    void SetCursorLocked(bool locked) { _cursorLocked = locked; }
    bool IsCursorLocked() const { return _cursorLocked; }
    // The device cannot hide and hold the cursor: the lock reads as off from now on, and the first
    // refusal is logged.
    void RefuseCursorLock();

private:
    static bool Held(const InputState& state, Key key) {
        return state.keysHeld[static_cast<std::size_t>(key)];
    }
    static bool ButtonHeld(const InputState& state, int buttonId);
    static float KeyAxis(const InputState& state, Key negative, Key negativeArrow, Key positive,
                         Key positiveArrow);

    World& _world;
    std::unique_ptr<InputSource> _source;
    InputState _current;
    InputState _previous;
    bool _cursorLocked = false;
    bool _lockRefusalLogged = false;
};

}  // namespace holdout
