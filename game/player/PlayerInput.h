#pragma once

// Turns the player's one finger into three level-wired events and two readable values. Only during
// play: in every other state the finger is ignored, so a finger lifted outside play is reported as
// lifted on the first frame of the next play in which it is up.
//
// Every frame of play, in this order: the first held frame raises OnTouchDown; every held frame
// (also the touch-down frame, also when the finger is still) raises OnTouchMove with the pointer's
// motion scaled by 1000 / screen width, so the same share of the screen gives the same motion on any
// screen; the first released frame clears the motion and raises OnTouchUp. A press that the interface
// took (it landed on a button or slider) counts as no finger at all until it is released.
//
// Level data: "OnTouchDown", "OnTouchUp" (events), "OnTouchMove" (event(vec2)).

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace holdout {

class Input;
class Registry;
class UiSystem;

class PlayerInput : public Component {
public:
    static void Register(Registry& registry);

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;

    // The finger is down (between a touch-down and its touch-up).
    bool IsTapOn() const { return _touchIsDown; }
    // The motion last sent with OnTouchMove; zero after a touch-up.
    glm::vec2 TouchVelocity() const { return _velocity; }

    PlainEvent OnTouchDown;
    PlainEvent OnTouchUp;
    Vec2Event OnTouchMove;

private:
    float _screenRatio = 0.0f;
    bool _touchIsDown = false;
    glm::vec2 _velocity{0.0f};
    const Input* _input = nullptr;
    // The UI, whose event system may hold the pointer; absent in a world without UI classes.
    const UiSystem* _ui = nullptr;
    int _mouseX = -1;
    int _mouseY = -1;
};

}  // namespace holdout
