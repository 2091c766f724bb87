#pragma once

// The player's hand: the rig whose direct children are the guns. On its first frame it makes the
// child at `selectedWeapon` the one active gun and puts every other child away; from then on it
// forwards the trigger and reload requests to that gun, and turns every shot the gun reports into one
// HitEvent carrying the shot's damage. During play, with the testing switch A on, it shows the
// low-ammunition warning while the active gun's magazine holds fewer than 10 rounds; outside play the
// warning is hidden.
//
// Level data: "HitEvent" (event(float)), "selectedWeapon" (int, the active gun's child index; it must
// name a child, and every child must carry a Gun_Controller), "Warning" (object).
// Listeners: SetShootingOn, SetShootingOff, ForceReload.

#include "game/weapon/GunRig.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

namespace holdout {

class Gun_Controller;
class Registry;
class SceneObject;

class WeaponManager : public GunRig {
public:
    static void Register(Registry& registry);

    void OnFirstFrame() override;
    void OnFrame() override;

    // Trigger pressed and released on the active gun; repeats change nothing.
    void SetShootingOn();
    void SetShootingOff();
    // Raises HitEvent with the damage of a landed shot.
    void HitATarget(float damage) override;
    void ForceReload();

    FloatEvent HitEvent;
    Handle<SceneObject> Warning;

private:
    int selectedWeapon = -1;
    Handle<Gun_Controller> _activeGun;
};

}  // namespace holdout
