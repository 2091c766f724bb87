/*
 * Polls input every frame and moves the character in three steps that share the state flags and
 * one CharacterMover: walking and zoom, then jumping and gravity, then crouching and the camera
 * height. A step sees flags set later in the order only on the next frame, so a crouch toggled now
 * changes the walking speed one frame later. OnCreate resolves input ids and tags, and
 * OnFirstFrame the components and the camera's two end positions, which the steps rely on. Sounds
 * come from animation events instead and share one AudioSource through PlayClip.
 */
#include "game/desktop/PlayerMovement.h"

#include <algorithm>
#include <limits>

#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/core/Ray.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Camera.h"

namespace holdout {

namespace {
// The camera's local heights that end a crouch and a stand-up move.
constexpr float CrouchedHeight = -2.0f;
constexpr float StandingHeight = 0.0f;
}  // namespace

void PlayerMovement::Register(Registry& registry) {
    using P = PlayerMovement;
    registry.Add<PlayerMovement>("PlayerMovement")
        .Field<&P::walkSpeed>("walkSpeed")
        .Field<&P::runSpeed>("runSpeed")
        .Field<&P::crouchSpeed>("crouchSpeed")
        .Field<&P::cam>("cam")
        .Field<&P::jumpSpeed>("jumpSpeed")
        .Field<&P::gravity>("gravity")
        .Field<&P::concreteSurface>("concreteSurface")
        .Field<&P::metalSurface>("metalSurface")
        .Field<&P::jumpSound>("jumpSound")
        .Field<&P::crouchSound>("crouchSound")
        .AnimationEvent<&P::Footsteps>("Footsteps")
        .AnimationEvent<&P::JumpAudio>("JumpAudio")
        .AnimationEvent<&P::CrouchAudio>("CrouchAudio");
}

void PlayerMovement::OnCreate() {
    _input = GetWorld().GetSystem<Input>();
    _physics = GetWorld().GetSystem<Physics>();
    _horizontal = _input->AxisId("Horizontal");
    _vertical = _input->AxisId("Vertical");
    _horizontalButton = _input->ButtonId("Horizontal");
    _verticalButton = _input->ButtonId("Vertical");
    _jump = _input->ButtonId("Jump");
    _concrete = Tags::Intern("Concrete");
    _metal = Tags::Intern("Metal");
}

void PlayerMovement::OnFirstFrame() {
    playerControl = Object().GetComponent<CharacterMover>();
    mainSound = Object().GetComponent<AudioSource>();
    if (const Camera* camera = cam.Get()) cameraStartPos = camera->GetTransform().GetLocalPosition();
    // CrouchStep compares against the fixed heights 0 and -2, which match these two ends when the
    // camera's local y starts at 0: the crouched end is then 0 + 1 * -2 = -2.
    cameraEndPos = cameraStartPos + glm::vec3(0.0f, 1.0f, 0.0f) * cameraMaxPosY;
}

void PlayerMovement::OnFrame() {
    const float frameTime = GetTime().deltaTime;
    MovementStep(frameTime);
    JumpStep(frameTime);
    CrouchStep(frameTime);
}

void PlayerMovement::MovementStep(float frameTime) {
    CharacterMover* mover = playerControl.Get();
    const float h = _input->GetAxis(_horizontal);
    const float v = _input->GetAxis(_vertical);
    const Transform& transform = GetTransform();
    const glm::vec3 d = h * transform.Right() + v * transform.Forward();
    if (mover) mover->Move(d * (isCrouching ? crouchSpeed : walkSpeed) * frameTime);
    const bool moveHeld = _input->GetButton(_horizontalButton) || _input->GetButton(_verticalButton);
    // Running is a second move on top of the walk: with walkSpeed 5 and runSpeed 3, a fully
    // pressed axis covers 8 units per second. Jumping and isZooming still hold the previous
    // frame's values here, because both are updated further on.
    if (moveHeld && _input->GetKey(Key::LeftShift) && !isCrouching && !Jumping && !isZooming && mover)
        mover->Move(d * runSpeed * frameTime);
    if (_input->GetMouseButtonDown(1))
        isZooming = true;
    else if (_input->GetMouseButtonUp(1))
        isZooming = false;
}

void PlayerMovement::JumpStep(float frameTime) {
    // Crouching or zooming blocks a new press but not the release, so Jumping can't stay set after
    // the button is let go.
    if (_input->GetButtonDown(_jump) && !isCrouching && !isZooming) {
        if (!Jumping) Trace::Write("jump");
        Jumping = true;
    } else if (_input->GetButtonUp(_jump)) {
        // Only the flag is cleared; upward speed already gained remains and gravity alone slows
        // it.
        Jumping = false;
    }
    CharacterMover* mover = playerControl.Get();
    if (!mover) return;
    if (mover->IsGrounded()) {
        // Resetting on the ground keeps falling speed from building up while the character stands.
        // With Jumping still set, each grounded frame launches again, so a held button repeats the
        // jump on landing.
        moveDirection = glm::vec3(0.0f);
        if (Jumping) moveDirection.y = 2.0f * jumpSpeed;
    }
    // Gravity changes the speed and the speed changes the position, so frame time enters twice.
    // With jumpSpeed 10, gravity 50 and a frame of 0.02 s, the launch speed of 20 becomes 19 and
    // the first move is 0.38 units.
    moveDirection.y -= gravity * frameTime;
    mover->Move(moveDirection * frameTime);
}

void PlayerMovement::CrouchStep(float frameTime) {
    if (_input->GetKeyDown(Key::C)) {
        isCrouching = !isCrouching;
        Trace::Write("crouch", {{"crouching", isCrouching}});
    }
    Camera* camera = cam.Get();
    if (!camera) return;
    Transform& camTransform = camera->GetTransform();
    const float y = camTransform.GetLocalPosition().y;
    if (isCrouching) {
        if (y > CrouchedHeight) {
            // The fraction is taken before the timer advances, so the first frame stays at the
            // start. With frames of 0.1 s and a start height of 0, t runs 0, 0.5, 1 and y runs 0,
            // -1, -2, after which the height test ends the move.
            const float t = std::clamp(currentLerpTime1 / lerpTime, 0.0f, 1.0f);
            // Clearing the opposite timer lets the next stand-up begin at t = 0; the other branch
            // does the same for the next crouch.
            currentLerpTime2 = 0.0f;
            currentLerpTime1 += frameTime;
            camTransform.SetLocalPosition(cameraStartPos + (cameraEndPos - cameraStartPos) * t);
        }
    } else if (y < StandingHeight) {
        const float t = std::clamp(currentLerpTime2 / lerpTime, 0.0f, 1.0f);
        currentLerpTime1 = 0.0f;
        currentLerpTime2 += frameTime;
        camTransform.SetLocalPosition(cameraEndPos + (cameraStartPos - cameraEndPos) * t);
    }
}

void PlayerMovement::Footsteps() {
    const CharacterMover* mover = playerControl.Get();
    // A clip can raise this event while the character is in the air, where no step should sound.
    if (!mover || !mover->IsGrounded()) return;
    const Ray down(GetTransform().GetPosition(), glm::vec3(0.0f, -1.0f, 0.0f));
    RaycastHit hit;
    if (!_physics->Raycast(down, std::numeric_limits<float>::infinity(), Physics::AllLayers, hit)) return;
    const SceneObject& surface = hit.collider->Object();
    const std::vector<AssetRef<AudioClip>>* clips = nullptr;
    // The tag of the collider found below picks the list; any other tag leaves clips null and the
    // step silent.
    if (surface.CompareTag(_concrete))
        clips = &concreteSurface;
    else if (surface.CompareTag(_metal))
        clips = &metalSurface;
    // A tagged surface without sounds plays nothing rather than picking past the end.
    if (!clips || clips->empty()) return;
    const int index = GetWorld().GetRandom().Range(0, static_cast<int>(clips->size()));
    Trace::Write("footstep", {{"surface", surface.GetTagName()}});
    PlayClip((*clips)[static_cast<std::size_t>(index)]);
}

void PlayerMovement::JumpAudio() {
    PlayClip(jumpSound);
}

void PlayerMovement::CrouchAudio() {
    PlayClip(crouchSound);
}

void PlayerMovement::PlayClip(const AssetRef<AudioClip>& clip) {
    AudioSource* source = mainSound.Get();
    if (!source) return;
    // The clip must be set before Play, which starts whatever clip the source holds.
    source->SetClip(clip);
    source->Play();
}

}  // namespace holdout
