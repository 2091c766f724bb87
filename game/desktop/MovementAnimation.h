#pragma once

// Tells the desktop character's animator what the character is doing, so that its clips can call the
// movement's sound events at the right moments: every frame it writes the bools "Moving" (a movement
// key held), "Grounded", "Jumping" and "Crouching" from the PlayerMovement and CharacterMover on the
// same object. A parameter the controller lacks is left out.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace holdout {

class Animator;
class CharacterMover;
class Input;
class PlayerMovement;
class Registry;

class MovementAnimation : public Component {
public:
    static void Register(Registry& registry);

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void Write(Animator& animator, int id, bool value);

    const Input* _input = nullptr;
    Handle<PlayerMovement> _movement;
    Handle<CharacterMover> _mover;
    Handle<Animator> _animator;
    int _horizontal = -1;
    int _vertical = -1;
    int _moving = -1;
    int _grounded = -1;
    int _jumping = -1;
    int _crouching = -1;
};

}  // namespace holdout
