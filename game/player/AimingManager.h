#pragma once

// Decides every frame of play what the player aims at and whether the gun fires, and turns each
// landed shot into damage on that target. The aim is one ray from the view camera along its forward
// direction, against physics layer 6 only. Over a live shootable the crosshair turns red and the target
// marker shows; a landed shot (WeaponManager.HitEvent -> Hit) damages whatever is the target when the
// report arrives, vibrates the phone and, on a zombie, spawns blood at the aimed point. A ray that meets
// something on layer 6 without a shootable changes nothing that frame. Outside play the crosshair is
// hidden and the trigger released every frame; only ShowCrosshair(true) shows the crosshair again.
//
// The testing switch B decides the trigger: on, it is held only while the finger is down over a live
// target; off, whenever the finger is down.
//
// Level data: "ShooterCam" (Camera), "WeaponManagerObject" (WeaponManager), "InputManager"
// (PlayerInput), "CrosshairBase" (Image), "CrosshairTarget" (object), "BloodVFX" (template).
// Listeners: Hit(float), ShowCrosshair(bool).

#include <cstdint>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Tags.h"
#include "platform/core/TemplateRef.h"

namespace holdout {

class Camera;
class Image;
class Physics;
class PlayerInput;
class Registry;
class SceneObject;
class ShootableParent;
class WeaponManager;

class AimingManager : public Component {
public:
    static void Register(Registry& registry);

    void OnCreate() override;
    void OnFrame() override;

    // One landed shot's damage, for the current target.
    void Hit(float damage);
    // Shows or hides the crosshair as a whole.
    void ShowCrosshair(bool display);

    Handle<Camera> ShooterCam;
    Handle<WeaponManager> WeaponManagerObject;
    Handle<PlayerInput> InputManager;
    Handle<Image> CrosshairBase;
    Handle<SceneObject> CrosshairTarget;
    TemplateRef BloodVFX;

private:
    void Aim();
    // No target: marker hidden, crosshair white, target cleared.
    void ClearTarget();
    void SetShooting(bool on);
    void ShowMarker(bool shown);
    void PaintCrosshair(bool overTarget);

    std::int32_t _layerMask = 64;
    Handle<ShootableParent> _target;
    glm::vec3 _targetPoint{0.0f};
    bool _isZombie = false;
    const Physics* _physics = nullptr;
    TagId _zombieTag = Tags::Untagged;
};

}  // namespace holdout
