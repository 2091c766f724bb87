#pragma once

// The player's rig: turns the view and handles the player's damage feedback and death.
//
// Finger motion (PlayerInput.OnTouchMove -> MoveViewTarget) moves a view target in degrees, x the yaw
// offset and y the pitch, scaled by the frame time and the testing value DEBUG_LR and held within the
// SOPlayer limits. Every frame, in every state, the horizontal axis eases its yaw toward 180 + x (at
// rest it stands at 180) and the vertical axis its pitch toward y, each covering 1/DampingFactor of what
// is left. The easing is per frame, not per second.
//
// The player's life is a ShootableParent on the same object: its damage event calls TakeDamage (the
// overlay flashes, the view shakes) and its death event calls Dead (the level is failed, then the
// soldier drops into cover and dies). A zombie that strikes calls LocateDamage with its position, read
// as a direction from the world origin where the rig stands: a blow more than 30 degrees to the right
// or left of the view lights that side's arrow.
//
// Level data: "PlayerSettings" (SOPlayer asset), "DebugVariables" (DebugVariablesSO asset),
// "HorizontalAxis", "VerticalAxis" (objects), "Vignette" (VignetteDamage), "Cover" (CoverManager),
// "Arrows" (DamagesArrows). Listeners: MoveViewTarget(vec2), TakeDamage, Dead.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "game/flow/SingletonBaseClass.h"
#include "platform/core/DataAsset.h"
#include "platform/core/Handle.h"

namespace holdout {

class CoverManager;
class DamagesArrows;
class DebugVariablesSO;
class Registry;
class SOPlayer;
class SceneObject;
class VignetteDamage;

class Player : public SingletonBaseClass<Player> {
public:
    static void Register(Registry& registry);

    void OnFrame() override;

    // Moves the view target by a finger motion.
    void MoveViewTarget(glm::vec2 movement);
    // Feedback for a blow that did not kill.
    void TakeDamage();
    // The player's death: the level is failed, then the soldier dies in cover.
    void Dead();
    // Shows the side arrow for a blow from the world position `position`.
    void LocateDamage(const glm::vec3& position);

    AssetRef<SOPlayer> PlayerSettings;
    AssetRef<DebugVariablesSO> DebugVariables;
    Handle<SceneObject> HorizontalAxis;
    Handle<SceneObject> VerticalAxis;
    Handle<VignetteDamage> Vignette;
    Handle<CoverManager> Cover;
    Handle<DamagesArrows> Arrows;

private:
    glm::vec2 _frameTarget{0.0f};
};

}  // namespace holdout
