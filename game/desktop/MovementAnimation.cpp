/*
 * Copies input and movement state into animator bools once a frame. Button ids are resolved in
 * OnCreate, the sibling components and parameter ids in OnFirstFrame, and OnFrame then passes each
 * value through Write.
 */
#include "game/desktop/MovementAnimation.h"

#include "game/desktop/PlayerMovement.h"
#include "platform/animation/Animator.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/CharacterMover.h"

namespace holdout {

void MovementAnimation::Register(Registry& registry) {
    registry.Add<MovementAnimation>("MovementAnimation");
}

void MovementAnimation::OnCreate() {
    _input = GetWorld().GetSystem<Input>();
    _horizontal = _input->ButtonId("Horizontal");
    _vertical = _input->ButtonId("Vertical");
}

void MovementAnimation::OnFirstFrame() {
    _movement = Object().GetComponent<PlayerMovement>();
    _mover = Object().GetComponent<CharacterMover>();
    Animator* animator = Object().GetComponent<Animator>();
    _animator = animator;
    if (!animator) return;
    _moving = animator->ParameterId("Moving");
    _grounded = animator->ParameterId("Grounded");
    _jumping = animator->ParameterId("Jumping");
    _crouching = animator->ParameterId("Crouching");
}

void MovementAnimation::OnFrame() {
    Animator* animator = _animator.Get();
    if (!animator) return;
    // Follows the keys, not the distance covered: a character pushing against a wall still counts
    // as moving.
    Write(*animator, _moving, _input->GetButton(_horizontal) || _input->GetButton(_vertical));
    // When the mover or the movement component is absent, its bools are not written and keep their
    // last value.
    if (const CharacterMover* mover = _mover.Get()) Write(*animator, _grounded, mover->IsGrounded());
    if (const PlayerMovement* movement = _movement.Get()) {
        Write(*animator, _jumping, movement->Jumping);
        Write(*animator, _crouching, movement->isCrouching);
    }
}

void MovementAnimation::Write(Animator& animator, int id, bool value) {
    // Ids start at -1 and stay negative for a parameter that was not found, so such a write is
    // skipped.
    if (id >= 0) animator.SetBool(id, value);
}

}  // namespace holdout
