#pragma once

// One gun of the weapon rig: its magazine and reserve, the trigger, the reload and empty rules, and the
// request flags that its animation pass copies onto its controller every frame.
//
// The gun works as a loop with its animation clips. Every frame its rules set request flags (Fire,
// AltFire, EmptyReload, ...), and its animation pass writes them onto the controller's bool parameters
// of the same names. The clips call back by animation event: they count bullets, refill the magazine,
// start the shots (which report their hits to the rig 0.05 s later) and return the flags to idle. The
// gun sits on the same object as its Animator, as a direct child of the rig's object.
//
// The magazine counts as spent at one bullet: the gun fires only while `clip` > 1, and reloads once it
// is 1 or less (the bullet left is counted by the refill). A gun whose trigger is held with nothing left
// in magazine or reserve is empty for good and only dry-fires.
//
// Every shot that goes off spends its bullet: the counters count whether or not the trigger is still
// held (a tap lets go before the fire clip's first events).
//
// Testing switches (from DebugManager's variables; off when there is no debug manager):
//   A  manual reload: the gun never reloads by itself; at one bullet or less a held trigger stops
//      firing, and ForceReload reloads any magazine that is not full.
//   C  the magazine is set to the reserve count on every frame the gun requests a shot.

#include <glm/vec3.hpp>

#include "game/weapon/GunAnimationPass.h"
#include "game/weapon/GunFlag.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

namespace holdout {

class Animator;
class CameraController;
class DebugVariablesSO;
class GunRig;
class Input;
class ParticleSystem;
class Registry;
class SceneObject;
class Sequence;

class Gun_Controller : public Component {
public:
    static void Register(Registry& registry);

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;

    // Bullets in the magazine.
    int GetClip() const { return clip; }
    // Trigger pressed: on an empty gun this asks for the dry-fire animation.
    void SetShootingOn();
    // Trigger released: clears every fire request and asks for idle unless a reload is under way.
    void SetShootingOff();
    // Reload on request: in manual reload mode a full reload of any magazine that is not full (raises
    // OnReload; not while a shell-by-shell reload is under way); otherwise a magazine below half its
    // capacity is emptied, so the reload rule follows. With an empty reserve it does nothing.
    void ForceReload();
    // Puts the gun away: clears every request and makes the gun's object inactive. Magazine, reserve,
    // the empty state and the trigger keep their values.
    void Deactivation();

    // Level data.
    Handle<Animator> animator;
    // Alternate mode 1: the trigger uses single fire.
    bool SwitchToAlt1 = false;
    // Magazine capacity, and bullets carried outside the magazine.
    int AmmoQuantity = 0;
    int AmmoReserve = 0;
    float damage = 10.0f;
    // Rate, per second, of the ease back to WeaponPosition (the gun's rest position in its parent).
    float aimSpeed = 0.0f;
    glm::vec3 WeaponPosition{0.0f};
    // The trigger requests single fire (AltFire) instead of automatic fire (Fire).
    bool singleFireWeapon = false;
    // The desktop camera that the zoomed shot shakes.
    Handle<CameraController> mainCamera;
    // Muzzle effects, shown for 0.05 s per shot.
    Handle<SceneObject> MuzzleFlash1;
    Handle<SceneObject> MuzzleFlash2;
    Handle<SceneObject> heatDistortion;
    Handle<SceneObject> MuzzleFlashLight;
    Handle<ParticleSystem> Smoke;
    Handle<SceneObject> ShellEjecting;
    Handle<SceneObject> Crosshair;
    Handle<SceneObject> Collimator;
    // The grenade in the hand, and the object that carries the GrenadeSlot counter.
    Handle<SceneObject> Grenade;
    Handle<SceneObject> GrenadeSlot;
    // The launcher object, switched on for a moment per launch.
    Handle<SceneObject> Projectile;
    Handle<SceneObject> AmmoIcon1;
    Handle<SceneObject> AmmoIcon2;
    // Raised when a manual reload starts.
    PlainEvent OnReload;

private:
    // Per-frame rules.
    void FireRule(const DebugVariablesSO* switches);
    void ReloadRule(const DebugVariablesSO* switches);
    void EmptyRule();
    void EaseToRestPosition();
    void AnimationHandler();
    // The trigger-release resets, without the guard and without touching the trigger state.
    void ReleaseShoot();
    // Idle, or zoomed idle while the secondary mouse button is held.
    void IdleChoice();

    // Animation events: bullet counting and refills.
    void AutoFireAmmoCounter();
    void SingleFireAmmoCounter();
    void AddAmmo();
    void AddShotgunAmmo();

    // Animation events: returns to idle, the sight overlay and the alternate-mode layer.
    void DisableSelectAnim();
    void AltFireToIdle();
    void AltZoomFireToIdle();
    void DryFireToIdle();
    void ReloadToIdle();
    void GrenadeThrowToIdle();
    void MeleeAttackToIdle();
    void CrouchToIdle();
    void JumpToIdle();
    void PlayReloadLoop();
    void EndReloadToIdle();
    void AltToChangeLayerWeight();
    void AltFromChangeLayerWeight();
    void ShowCollimator();
    void HideCollimator();
    // Hits are reported by the shots; these two are left for clips that name them.
    void HitATarget() {}
    void DeadCode() {}

    // Animation events that start timed sequences: the shot (muzzle effects for 0.05 s, then the hit),
    // the zoomed shot (the desktop camera shakes, and the hit comes after 0.05 s), the alternate
    // switch delay, the grenade in the hand for a frame and the launcher on for 0.01 s.
    void AltToAndFromDelay();
    void AddSingleFireEffects();
    void HitTargetWhenZoomed();
    void ThrowGrenade();
    void AddProjectile();
    Sequence RunAltToAndFromDelay();
    Sequence RunSingleFireEffects();
    Sequence RunHitWhenZoomed();
    Sequence RunThrowGrenade();
    Sequence RunAddProjectile();
    void ReportHit();

    // Sound hooks that the clips call; the gun makes no sound.
    void PlayFootsteps() {}
    void PlayJumpSound() {}
    void PlayCrouchSound() {}
    void PlayFireSound() {}
    void PlayReloadPart1Sound() {}
    void PlayReloadPart2Sound() {}
    void PlayReloadPart3Sound() {}
    void PlayReloadPart4Sound() {}
    void PlayReloadPart5Sound() {}
    void PlayReloadPart6Sound() {}
    void PlayReloadPart7Sound() {}
    void PlayReloadPart8Sound() {}
    void PlayCockSound() {}
    void PlayMeleeSound() {}
    void PlayPutawaySound() {}
    void PlayRetrieveSound() {}
    void PlaySwitchSound() {}
    void PlayBoltPart1Sound() {}
    void PlayBoltPart2Sound() {}
    void PlayFlapPart1Sound() {}
    void PlayFlapPart2Sound() {}
    void PlaySlideSound() {}
    void PlayRemovingSafetyPin() {}
    void PlayThrow() {}

    // Animation request flags, each asking for the controller state of the same name.
    bool Idle = false;
    bool Move = false;
    bool Reload = false;
    bool Fire = false;
    bool EmptyReload = false;
    bool FastMove = false;
    bool ZoomIdle = false;
    bool ZoomMove = false;
    bool ZoomFire = false;
    bool MeleeAttack = false;
    bool Crouch = false;
    bool ZoomCrouch = false;
    bool Jump = false;
    bool Select = false;
    bool PutAway = false;
    bool DryFire = false;
    bool AltToAndFrom = false;
    bool AltFire = false;
    bool AltZoomFire = false;
    bool ReloadLoop = false;
    bool EndReload = false;
    bool AlternateTo = false;
    bool AlternateFrom = false;
    bool GrenadeThrow = false;
    // The flags above, indexed by GunFlag.
    static bool Gun_Controller::*const FlagMembers[GunFlagCount];

    // The trigger was held with nothing left in magazine or reserve; stays so for good.
    bool isEmpty = false;
    int clip = 0;
    // Automatic-fire counter events left in the current bullet's pair: the bullet is spent by the first
    // (at 2), and the second brings the count back to 2.
    float CounterSpeed = 2.0f;
    bool _shootingInputOn = false;
    Handle<GunRig> _weaponManager;
    const Input* _input = nullptr;
    GunAnimationPass _animationPass;
};

}  // namespace holdout
