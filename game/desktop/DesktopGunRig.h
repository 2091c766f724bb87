#pragma once

// The weapon holder of the desktop character: the rig its guns report their shots to. While mouse
// button 0 is held the active gun's trigger is on; each landed shot damages the shootable that the
// camera's centre ray meets on layer 6. The active gun's animator gets the bool "Zoomed" while mouse
// button 1 is held (when its controller has one), so its zoomed clips can take over from the plain ones.
// The active gun is the first active child that carries a Gun_Controller.
//
// Level data: "ShooterCam" (Camera).

#include <cstdint>

#include "game/weapon/GunRig.h"
#include "platform/core/Handle.h"

namespace holdout {

class Camera;
class Gun_Controller;
class Input;
class Physics;
class Registry;

class DesktopGunRig : public GunRig {
public:
    static void Register(Registry& registry);

    void OnCreate() override;
    void OnFrame() override;

    void HitATarget(float damage) override;

    Handle<Camera> ShooterCam;

private:
    Gun_Controller* ActiveGun();

    static constexpr std::uint32_t ShootableLayers = 1u << 6;

    const Input* _input = nullptr;
    const Physics* _physics = nullptr;
    Handle<Gun_Controller> _activeGun;
    int _zoomedId = -1;
    bool _triggerOn = false;
};

}  // namespace holdout
