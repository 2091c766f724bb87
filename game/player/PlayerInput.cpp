/*
 * Polls the pointer once per frame and turns its state into touch events. OnCreate looks up the
 * systems and axis ids, OnFirstFrame fixes the motion scale, and OnFrame compares the current
 * press with _touchIsDown to find the moments of touching and lifting.
 */
#include "game/player/PlayerInput.h"

#include <cassert>

#include "game/flow/GameManager.h"
#include "platform/core/Registry.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiSystem.h"

namespace holdout {

void PlayerInput::Register(Registry& registry) {
    registry.Add<PlayerInput>("PlayerInput")
        .Field<&PlayerInput::OnTouchDown>("OnTouchDown")
        .Field<&PlayerInput::OnTouchUp>("OnTouchUp")
        .Field<&PlayerInput::OnTouchMove>("OnTouchMove");
}

void PlayerInput::OnCreate() {
    _input = GetWorld().GetSystem<Input>();
    assert(_input && "every world has an input system");
    _ui = GetWorld().GetSystem<UiSystem>();
    _mouseX = _input->AxisId("Mouse X");
    _mouseY = _input->AxisId("Mouse Y");
}

void PlayerInput::OnFirstFrame() {
    // Read once: a later change of the screen's width is not followed.
    _screenRatio = 1000.0f / static_cast<float>(Screen::Width());
}

void PlayerInput::OnFrame() {
    const GameManager* game = GameManager::Instance();
    // Leaving here keeps _touchIsDown and _velocity as they were, so IsTapOn can stay true outside
    // play.
    if (!game || game->GetCurrentGameState() != GameState::Play) return;
    // A press that went to the interface (a button, a slider) is not a finger on the game.
    const EventSystem* ui = _ui ? _ui->CurrentEventSystem() : nullptr;
    const bool held = _input->GetMouseButton(0) && !(ui && ui->HoldsPointer());
    if (held && !_touchIsDown) {
        // Changed before the event is raised, so a listener that asks IsTapOn already gets the new
        // state; the touch-up below keeps the same order.
        _touchIsDown = true;
        OnTouchDown.Raise();
    }
    if (held) {
        // At a width of 2000 the ratio is 0.5, so a reading of 100 is sent as 50.
        _velocity = glm::vec2(_input->GetAxis(_mouseX), _input->GetAxis(_mouseY)) * _screenRatio;
        OnTouchMove.Raise(_velocity);
    }
    if (!held && _touchIsDown) {
        _touchIsDown = false;
        _velocity = glm::vec2(0.0f);
        OnTouchUp.Raise();
    }
}

}  // namespace holdout
