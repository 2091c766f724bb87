#pragma once

// First-person movement on a desktop: walking with the "Horizontal"/"Vertical" axes, running with left
// Shift, crouching with C (the camera sinks 2 units over 0.2 s), jumping with "Jump" under gravity, and
// the zoom flag held with the right mouse button. The character's animation clips call Footsteps,
// JumpAudio and CrouchAudio to play the surface's footstep, the jump and the crouch sounds.
//
// Needs a CharacterMover and an AudioSource on the same object.
//
// Level data: "walkSpeed", "runSpeed" (added while running), "crouchSpeed", "cam" (Camera),
// "jumpSpeed" (10), "gravity" (50), "concreteSurface" and "metalSurface" (lists of AudioClip, for
// surfaces tagged "Concrete" and "Metal"), "jumpSound", "crouchSound" (AudioClip).
// Animation events: Footsteps, JumpAudio, CrouchAudio.

#include <glm/vec3.hpp>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/DataAsset.h"
#include "platform/core/Handle.h"
#include "platform/core/Tags.h"

namespace holdout {

class AudioSource;
class Camera;
class CharacterMover;
class Input;
class Physics;
class Registry;

class PlayerMovement : public Component {
public:
    static void Register(Registry& registry);

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;

    // Sounds, called by the character's clips.
    void Footsteps();
    void JumpAudio();
    void CrouchAudio();

    bool isCrouching = false;
    // From a jump press until the jump button is released.
    bool Jumping = false;
    bool isZooming = false;

private:
    void MovementStep(float frameTime);
    void JumpStep(float frameTime);
    void CrouchStep(float frameTime);
    void PlayClip(const AssetRef<AudioClip>& clip);

    Handle<CharacterMover> playerControl;
    float walkSpeed = 0.0f;
    float runSpeed = 0.0f;
    float crouchSpeed = 0.0f;
    Handle<Camera> cam;
    float jumpSpeed = 10.0f;
    float gravity = 50.0f;
    std::vector<AssetRef<AudioClip>> concreteSurface;
    std::vector<AssetRef<AudioClip>> metalSurface;
    AssetRef<AudioClip> jumpSound;
    AssetRef<AudioClip> crouchSound;
    Handle<AudioSource> mainSound;
    // Vertical speed of jumping and falling.
    glm::vec3 moveDirection{0.0f};
    glm::vec3 cameraStartPos{0.0f};
    glm::vec3 cameraEndPos{0.0f};
    float cameraMaxPosY = -2.0f;
    float lerpTime = 0.2f;
    float currentLerpTime1 = 0.0f;
    float currentLerpTime2 = 0.0f;

    const Input* _input = nullptr;
    const Physics* _physics = nullptr;
    int _horizontal = -1;
    int _vertical = -1;
    int _horizontalButton = -1;
    int _verticalButton = -1;
    int _jump = -1;
    TagId _concrete = Tags::Untagged;
    TagId _metal = Tags::Untagged;
};

}  // namespace holdout
