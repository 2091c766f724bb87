/*
 * Drives a gun as a set of request flags and two bullet counts. Trigger and reload calls raise or
 * drop flags; each frame the fire, reload and empty rules adjust them from the magazine and the
 * reserve, and the result is packed into one bit set for the animation pass. The clips then call
 * back through animation events, which spend or refill bullets, end a request by clearing its
 * flag, and start short timed sequences for flashes, grenades and hits. A request therefore stays
 * up until a rule, a release or its clip's closing event withdraws it.
 */
#include "game/weapon/Gun_Controller.h"

#include <algorithm>

#include "game/debug/DebugManager.h"
#include "game/desktop/CameraController.h"
#include "game/weapon/GrenadeSlot.h"
#include "game/weapon/GunRig.h"
#include "platform/animation/Animator.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Sequence.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/ParticleSystem.h"

namespace holdout {

namespace {

// A handle that resolves to nothing is skipped, so callers need not test for parts that a gun
// lacks.
void Show(const Handle<SceneObject>& object, bool shown) {
    if (SceneObject* target = object.Get()) target->SetActive(shown);
}

// The testing switches, or nullptr when no debug manager with its variables is running.
const DebugVariablesSO* Switches() {
    const DebugManager* manager = DebugManager::Instance();
    return manager ? manager->SODebugVariables.Get() : nullptr;
}

// Null switches read as off, so without a debug manager the gun reloads by itself.
bool ManualReload(const DebugVariablesSO* switches) {
    return switches && switches->DEBUG_TestFeatureA();
}

bool EndlessMagazine(const DebugVariablesSO* switches) {
    return switches && switches->DEBUG_TestFeatureC();
}

DataProblem CheckAmmunition(const Component& component, const Content&) {
    const auto& gun = static_cast<const Gun_Controller&>(component);
    // FireRule starts no shot at a clip of 1 or less, so a magazine of 1 would never fire.
    if (gun.AmmoQuantity < 2)
        return {"AmmoQuantity", "a gun needs a magazine of at least 2 bullets to fire, found " +
                                    std::to_string(gun.AmmoQuantity)};
    // At -1 the gun would be stuck: ReloadRule wants at least 1 in reserve, and EmptyRule wants
    // exactly 0.
    if (gun.AmmoReserve < 0)
        return {"AmmoReserve", "the reserve is a count of bullets, found " + std::to_string(gun.AmmoReserve)};
    return {};
}

// The gun writes all 24 request flags onto the controller of the animator on its own object, whose
// clip events call back into it.
DataProblem CheckController(const Component& component, const Content&) {
    const Animator* animator = component.Object().GetComponent<Animator>();
    const AnimatorController* controller = animator ? animator->GetController() : nullptr;
    // A missing animator or controller is not reported by this check; there are simply no
    // parameters to compare.
    if (!controller) return {};
    for (int i = 0; i < GunFlagCount; ++i) {
        const std::string_view name = GunParameterName(static_cast<GunFlag>(i));
        const int id = controller->ParameterId(name);
        // The id is tested first because a negative one must not be used as an index into the
        // parameter list.
        if (id < 0 || controller->Parameters()[static_cast<std::size_t>(id)].type != ParameterType::Bool)
            return {"animator", "the controller \"" + controller->Name() + "\" has no bool parameter \"" +
                                    std::string(name) + "\" for the gun's request flag of that name"};
    }
    return {};
}

// One line per shot, as its sequence starts, with the bullets in the magazine at that moment.
void TraceShot(const Gun_Controller& gun) {
    Trace::Write("shot", {{"gun", gun.Object().GetName()}, {"clip", gun.GetClip()}});
}

// One line per reload started: by the reload rule on its first frame, or by a manual request.
void TraceReload(const Gun_Controller& gun, bool manual) {
    Trace::Write("reload", {{"gun", gun.Object().GetName()},
                            {"clip", gun.GetClip()},
                            {"reserve", gun.AmmoReserve},
                            {"manual", manual}});
}

}  // namespace

// Entry i must be the member for the GunFlag of value i, because AnimationHandler turns the index
// straight into a flag: EmptyReload is entry 4 here and value 4 in the enum. The compiler does not
// notice two swapped entries, and a missing one would leave a null member pointer at the end.
bool Gun_Controller::*const Gun_Controller::FlagMembers[GunFlagCount] = {
    &Gun_Controller::Idle,        &Gun_Controller::Move,          &Gun_Controller::Reload,
    &Gun_Controller::Fire,        &Gun_Controller::EmptyReload,   &Gun_Controller::FastMove,
    &Gun_Controller::ZoomIdle,    &Gun_Controller::ZoomMove,      &Gun_Controller::ZoomFire,
    &Gun_Controller::MeleeAttack, &Gun_Controller::Crouch,        &Gun_Controller::ZoomCrouch,
    &Gun_Controller::Jump,        &Gun_Controller::Select,        &Gun_Controller::PutAway,
    &Gun_Controller::DryFire,     &Gun_Controller::AltToAndFrom,  &Gun_Controller::AltFire,
    &Gun_Controller::AltZoomFire, &Gun_Controller::ReloadLoop,    &Gun_Controller::EndReload,
    &Gun_Controller::AlternateTo, &Gun_Controller::AlternateFrom, &Gun_Controller::GrenadeThrow,
};

void Gun_Controller::Register(Registry& registry) {
    using G = Gun_Controller;
    // The strings are the names by which level data and clips reach these members, so a member can
    // be renamed freely while its string has to stay.
    registry.Add<G>("Gun_Controller")
        .Check(&CheckAmmunition)
        .ObjectCheck(&CheckController)
        .Field<&G::animator>("animator")
        .Field<&G::SwitchToAlt1>("SwitchToAlt1")
        .Field<&G::AmmoQuantity>("AmmoQuantity")
        .Field<&G::AmmoReserve>("AmmoReserve")
        .Field<&G::damage>("damage")
        .Field<&G::mainCamera>("mainCamera")
        .Field<&G::aimSpeed>("aimSpeed")
        .Field<&G::WeaponPosition>("WeaponPosition")
        .Field<&G::singleFireWeapon>("singleFireWeapon")
        .Field<&G::MuzzleFlash1>("MuzzleFlash1")
        .Field<&G::MuzzleFlash2>("MuzzleFlash2")
        .Field<&G::heatDistortion>("heatDistortion")
        .Field<&G::MuzzleFlashLight>("MuzzleFlashLight")
        .Field<&G::Smoke>("Smoke")
        .Field<&G::ShellEjecting>("ShellEjecting")
        .Field<&G::Crosshair>("Crosshair")
        .Field<&G::Collimator>("Collimator")
        .Field<&G::Grenade>("Grenade")
        .Field<&G::GrenadeSlot>("GrenadeSlot")
        .Field<&G::Projectile>("Projectile")
        .Field<&G::AmmoIcon1>("AmmoIcon1")
        .Field<&G::AmmoIcon2>("AmmoIcon2")
        .Field<&G::OnReload>("OnReload")
        .AnimationEvent<&G::AutoFireAmmoCounter>("AutoFireAmmoCounter")
        .AnimationEvent<&G::SingleFireAmmoCounter>("SingleFireAmmoCounter")
        .AnimationEvent<&G::AddAmmo>("AddAmmo")
        .AnimationEvent<&G::AddShotgunAmmo>("AddShotgunAmmo")
        .AnimationEvent<&G::AltToAndFromDelay>("AltToAndFromDelay")
        .AnimationEvent<&G::DisableSelectAnim>("DisableSelectAnim")
        .AnimationEvent<&G::AltFireToIdle>("AltFireToIdle")
        .AnimationEvent<&G::AltZoomFireToIdle>("AltZoomFireToIdle")
        .AnimationEvent<&G::DryFireToIdle>("DryFireToIdle")
        .AnimationEvent<&G::ReloadToIdle>("ReloadToIdle")
        .AnimationEvent<&G::GrenadeThrowToIdle>("GrenadeThrowToIdle")
        .AnimationEvent<&G::MeleeAttackToIdle>("MeleeAttackToIdle")
        .AnimationEvent<&G::CrouchToIdle>("CrouchToIdle")
        .AnimationEvent<&G::JumpToIdle>("JumpToIdle")
        .AnimationEvent<&G::PlayReloadLoop>("PlayReloadLoop")
        .AnimationEvent<&G::EndReloadToIdle>("EndReloadToIdle")
        .AnimationEvent<&G::AltToChangeLayerWeight>("AltToChangeLayerWeight")
        .AnimationEvent<&G::AltFromChangeLayerWeight>("AltFromChangeLayerWeight")
        .AnimationEvent<&G::ShowCollimator>("ShowCollimator")
        .AnimationEvent<&G::HideCollimator>("HideCollimator")
        .AnimationEvent<&G::HitATarget>("HitATarget")
        .AnimationEvent<&G::DeadCode>("DeadCode")
        .AnimationEvent<&G::AddSingleFireEffects>("AddSingleFireEffects")
        .AnimationEvent<&G::HitTargetWhenZoomed>("HitTargetWhenZoomed")
        .AnimationEvent<&G::ThrowGrenade>("ThrowGrenade")
        .AnimationEvent<&G::AddProjectile>("AddProjectile")
        .AnimationEvent<&G::PlayFootsteps>("PlayFootsteps")
        .AnimationEvent<&G::PlayJumpSound>("PlayJumpSound")
        .AnimationEvent<&G::PlayCrouchSound>("PlayCrouchSound")
        .AnimationEvent<&G::PlayFireSound>("PlayFireSound")
        .AnimationEvent<&G::PlayReloadPart1Sound>("PlayReloadPart1Sound")
        .AnimationEvent<&G::PlayReloadPart2Sound>("PlayReloadPart2Sound")
        .AnimationEvent<&G::PlayReloadPart3Sound>("PlayReloadPart3Sound")
        .AnimationEvent<&G::PlayReloadPart4Sound>("PlayReloadPart4Sound")
        .AnimationEvent<&G::PlayReloadPart5Sound>("PlayReloadPart5Sound")
        .AnimationEvent<&G::PlayReloadPart6Sound>("PlayReloadPart6Sound")
        .AnimationEvent<&G::PlayReloadPart7Sound>("PlayReloadPart7Sound")
        .AnimationEvent<&G::PlayReloadPart8Sound>("PlayReloadPart8Sound")
        .AnimationEvent<&G::PlayCockSound>("PlayCockSound")
        .AnimationEvent<&G::PlayMeleeSound>("PlayMeleeSound")
        .AnimationEvent<&G::PlayPutawaySound>("PlayPutawaySound")
        .AnimationEvent<&G::PlayRetrieveSound>("PlayRetrieveSound")
        .AnimationEvent<&G::PlaySwitchSound>("PlaySwitchSound")
        .AnimationEvent<&G::PlayBoltPart1Sound>("PlayBoltPart1Sound")
        .AnimationEvent<&G::PlayBoltPart2Sound>("PlayBoltPart2Sound")
        .AnimationEvent<&G::PlayFlapPart1Sound>("PlayFlapPart1Sound")
        .AnimationEvent<&G::PlayFlapPart2Sound>("PlayFlapPart2Sound")
        .AnimationEvent<&G::PlaySlideSound>("PlaySlideSound")
        .AnimationEvent<&G::PlayRemovingSafetyPin>("PlayRemovingSafetyPin")
        .AnimationEvent<&G::PlayThrow>("PlayThrow");
}

void Gun_Controller::OnCreate() {
    // Kept for IdleChoice, which treats a null input as no button held.
    _input = GetWorld().GetSystem<Input>();
}

void Gun_Controller::OnFirstFrame() {
    GetTransform().Rotate(glm::vec3(0.0f, -180.0f, 0.0f));
    Show(Collimator, false);
    Show(MuzzleFlash1, true);
    Show(MuzzleFlash2, true);
    Show(heatDistortion, true);
    Show(AmmoIcon1, true);
    Show(AmmoIcon2, false);
    Show(ShellEjecting, false);
    Show(Grenade, false);
    Show(Projectile, false);
    // The magazine starts full, and these bullets are not taken from the reserve.
    clip = AmmoQuantity;
    // A gun with no parent, or whose parent has no rig, keeps an empty handle, and ReportHit then
    // does nothing.
    if (SceneObject* rig = Object().GetParent()) _weaponManager = rig->GetComponent<GunRig>();
    // The pass writes through the ids taken here, so this must come before the first
    // AnimationHandler call.
    if (Animator* controller = animator.Get()) _animationPass.Resolve(*controller);
}

void Gun_Controller::OnFrame() {
    const DebugVariablesSO* switches = Switches();
    // The order matters: the fire rule may raise a request and change the clip, and the two rules
    // after it judge that new clip and can withdraw the request before the animator sees it. With
    // an endless magazine and a reserve of 0, FireRule sets the clip to 0 and EmptyRule drops the
    // shot in the same frame.
    FireRule(switches);
    ReloadRule(switches);
    EmptyRule();
    EaseToRestPosition();
    // The zoom requests are cleared before the flags are packed, so the pass below sees these four
    // as false whatever an event set since the last frame.
    ZoomIdle = false;
    ZoomMove = false;
    ZoomFire = false;
    AltZoomFire = false;
    AnimationHandler();
}

void Gun_Controller::FireRule(const DebugVariablesSO* switches) {
    // A clip of 1 already counts as spent: no new shot starts, and the bullet left over is carried
    // into the refill by AddAmmo.
    if (clip <= 1) {
        // In manual reload mode nothing reloads by itself, so the spent magazine must stop a held
        // automatic trigger here; idle is asked for unless a reload is under way.
        if (ManualReload(switches) && (Fire || AltFire)) {
            Fire = false;
            AltFire = false;
            if (!EmptyReload) Idle = true;
        }
        return;
    }
    // EmptyReload blocks the trigger for the whole reload, until ReloadToIdle or PlayReloadLoop
    // clears it.
    if (!_shootingInputOn || isEmpty || EmptyReload) return;
    // Either switch is enough to choose single shots through AltFire; only a gun with neither uses
    // the automatic Fire request.
    if (SwitchToAlt1 || singleFireWeapon) {
        EmptyReload = false;
        FastMove = false;
        AltFire = true;
    } else {
        FastMove = false;
        // A new request starts its first shot's count afresh, whatever an earlier shot left of its own.
        if (!Fire) CounterSpeed = 2.0f;
        // Set after the test above, which reads the old value to tell a new request from a held
        // one.
        Fire = true;
        EmptyReload = false;
    }
    Select = false;
    // The reserve is copied, not spent, so the clip may exceed AmmoQuantity: with 90 in reserve it
    // is put back to 90 on every frame that reaches this line.
    if (EndlessMagazine(switches)) clip = AmmoReserve;
}

void Gun_Controller::ReloadRule(const DebugVariablesSO* switches) {
    // A shell-by-shell reload that is under way is not started again: it may begin below two shells,
    // and asking for the reload again would leave EmptyReload set, and the gun unable to fire, once the
    // loop has ended.
    if (clip > 1 || AmmoReserve < 1 || ManualReload(switches) || ReloadLoop) return;
    // The rule holds the request every frame until the refill; only its first frame starts a reload.
    if (!EmptyReload) TraceReload(*this, false);
    // EmptyReload is the first block the animation pass tests, and later blocks win for shared
    // parameters. The requests cleared here would otherwise overwrite the reload's values.
    AltFire = false;
    AltZoomFire = false;
    ZoomFire = false;
    Idle = false;
    Move = false;
    ZoomIdle = false;
    ZoomMove = false;
    Fire = false;
    EmptyReload = true;
    Select = false;
}

// Marks the gun empty when the trigger is held with at most 1 bullet in the magazine and none in
// reserve. From then on FireRule starts no shot, and a fresh pull of the trigger asks for DryFire
// instead.
void Gun_Controller::EmptyRule() {
    if (!_shootingInputOn || clip > 1 || AmmoReserve != 0) return;
    Fire = false;
    AltFire = false;
    AltZoomFire = false;
    isEmpty = true;
    ZoomFire = false;
}

void Gun_Controller::EaseToRestPosition() {
    Transform& transform = GetTransform();
    // The share of the remaining distance covered this frame: an aimSpeed of 10 and a frame of
    // 0.02 s give 0.2, a fifth of the way. The upper bound makes a long frame land on the rest
    // position instead of overshooting it.
    const float t = std::clamp(aimSpeed * GetTime().deltaTime, 0.0f, 1.0f);
    const glm::vec3 position = transform.GetLocalPosition();
    transform.SetLocalPosition(position + (WeaponPosition - position) * t);
}

void Gun_Controller::AnimationHandler() {
    Animator* controller = animator.Get();
    if (!controller) return;
    GunFlags flags = 0;
    for (int i = 0; i < GunFlagCount; ++i) {
        // Each true member sets the bit of its own index; Fire, at index 3, adds 8.
        if (this->*FlagMembers[i]) flags |= Bit(static_cast<GunFlag>(i));
    }
    const GunAnimationPass::Changes changes = _animationPass.Run(flags, *controller);
    // The pass only reports these object changes, since it knows the controller's parameters but
    // not the gun's objects.
    if (changes.hideCollimator) Show(Collimator, false);
    if (changes.showGrenadeSlot) Show(GrenadeSlot, true);
}

// ---- Trigger, reload and put-away ----------------------------------------------------------------------

void Gun_Controller::SetShootingOn() {
    // Repeated calls while the trigger is held do nothing, so an empty gun asks for one dry fire
    // per pull.
    if (_shootingInputOn) return;
    _shootingInputOn = true;
    if (isEmpty) DryFire = true;
}

void Gun_Controller::SetShootingOff() {
    if (!_shootingInputOn) return;
    _shootingInputOn = false;
    ReleaseShoot();
}

void Gun_Controller::ReleaseShoot() {
    DryFire = false;
    // Idle is a later block than EmptyReload in the animation pass, so asking for it during a
    // reload would override the reload's parameters.
    if (!EmptyReload) Idle = true;
    Move = false;
    ZoomMove = false;
    Fire = false;
    AltFire = false;
    FastMove = false;
    ZoomIdle = false;
}

void Gun_Controller::ForceReload() {
    // With nothing in reserve a reload would only throw the magazine away.
    if (AmmoReserve < 1) return;
    if (!ManualReload(Switches())) {
        // The reload is not requested here: a clip of 0 makes ReloadRule start it on a coming
        // frame, and the bullets left in the magazine are lost. With a magazine of 30, a clip of
        // 14 is dropped and a clip of 15 is kept.
        if (clip < AmmoQuantity / 2) clip = 0;
        return;
    }
    // A shell-by-shell reload under way ends in idle through its own events, which never clear
    // EmptyReload: a request set now would outlast the loop and keep the gun from firing.
    if (clip >= AmmoQuantity || ReloadLoop || EndReload) return;
    AltFire = false;
    AltZoomFire = false;
    Fire = false;
    EmptyReload = true;
    ZoomFire = false;
    Idle = false;
    Move = false;
    ZoomIdle = false;
    ZoomMove = false;
    Select = false;
    TraceReload(*this, true);
    // Raised for a manual request; a reload started by ReloadRule does not raise it.
    OnReload.Raise();
}

void Gun_Controller::Deactivation() {
    Show(AmmoIcon1, true);
    Show(AmmoIcon2, false);
    Show(Collimator, false);
    // Going through the table drops every request at once, so none is left over when the gun is
    // shown again. The clip and the reserve are not touched and carry over.
    for (bool Gun_Controller::*flag : FlagMembers) this->*flag = false;
    SwitchToAlt1 = false;
    Show(Crosshair, false);
    Object().SetActive(false);
    Show(GrenadeSlot, false);
}

// ---- Bullet counting and refills ------------------------------------------------------------------------

// The counters count whether or not the trigger is still held: the fire clip's shot goes off either
// way, and every shot spends its bullet (a tap releases the trigger before the clip's first events).
void Gun_Controller::AutoFireAmmoCounter() {
    // If the first event of a shot spends the last bullet, its second event stops here and
    // CounterSpeed stays at 1. FireRule sets it back to 2 when the next automatic request begins.
    if (clip < 1) return;
    // The bullet goes with the first of its two events, so a shot cut short after it is paid for.
    if (CounterSpeed == 2.0f) --clip;
    // Two events make one bullet: the count goes 2, 1, 0 and back to 2. From a clip of 30 the
    // first event leaves 29, the second changes nothing, and the third leaves 28. The exact
    // comparisons hold because these small whole numbers have no rounding error in a float.
    CounterSpeed -= 1.0f;
    if (CounterSpeed == 0.0f) CounterSpeed = 2.0f;
}

void Gun_Controller::SingleFireAmmoCounter() {
    if (clip < 1) return;
    // One event stands for a whole shot here, so no half steps are counted.
    --clip;
}

void Gun_Controller::AddAmmo() {
    // Magazine and reserve are pooled, so no bullet is gained or lost. With a magazine of 30, a
    // clip of 1 and a reserve of 60 make 61, split into 30 and 31; a clip of 1 and a reserve of 10
    // give 11 and 0.
    const int total = clip + AmmoReserve;
    if (total > AmmoQuantity) {
        clip = AmmoQuantity;
        AmmoReserve = total - AmmoQuantity;
    } else {
        clip = total;
        AmmoReserve = 0;
    }
}

void Gun_Controller::AddShotgunAmmo() {
    // A manual reload may start the loop with nothing in reserve: then there is no shell to load, and
    // the loop ends instead of making shells out of nothing.
    if (AmmoReserve > 0) {
        ++clip;
        --AmmoReserve;
    }
    // The loop ends on whichever limit comes first: a clip of 6 out of 8 with 1 in reserve stops
    // at 7. The test for equality is enough because the clip grows by one shell at a time and both
    // ways of starting a reload require a clip below AmmoQuantity.
    if (AmmoReserve <= 0 || clip == AmmoQuantity) {
        ReloadLoop = false;
        EndReload = true;
    }
}

// ---- Returns to idle, sight overlay, alternate-mode layer ------------------------------------------------

void Gun_Controller::IdleChoice() {
    if (_input && _input->GetMouseButton(1))
        ZoomIdle = true;
    else
        Idle = true;
}

void Gun_Controller::DisableSelectAnim() {
    Select = false;
    PutAway = false;
    Idle = true;
}

// While the trigger stays held, FireRule raises AltFire again on the next frame if the magazine
// allows, so single shots repeat.
void Gun_Controller::AltFireToIdle() {
    AltFire = false;
    Fire = false;
    Idle = true;
}

void Gun_Controller::AltZoomFireToIdle() {
    AltZoomFire = false;
    ZoomIdle = true;
}

void Gun_Controller::DryFireToIdle() {
    DryFire = false;
    IdleChoice();
}

void Gun_Controller::ReloadToIdle() {
    Reload = false;
    // Clearing this lets the trigger work again. The refill has to come before this event, or
    // ReloadRule would find the clip still spent and ask for the reload once more.
    EmptyReload = false;
    IdleChoice();
}

void Gun_Controller::GrenadeThrowToIdle() {
    GrenadeThrow = false;
    IdleChoice();
}

void Gun_Controller::MeleeAttackToIdle() {
    MeleeAttack = false;
    IdleChoice();
}

void Gun_Controller::CrouchToIdle() {
    Crouch = false;
    ZoomCrouch = false;
    IdleChoice();
}

void Gun_Controller::JumpToIdle() {
    Jump = false;
    Idle = true;
}

void Gun_Controller::PlayReloadLoop() {
    Reload = false;
    EmptyReload = false;
    // ReloadLoop takes over in the same call that clears EmptyReload, so ReloadRule finds one of
    // them set and does not restart the reload.
    ReloadLoop = true;
}

void Gun_Controller::EndReloadToIdle() {
    // Last step of a shell-by-shell reload, after EmptyReload, ReloadLoop and EndReload have each
    // handed over to the next.
    EndReload = false;
    IdleChoice();
}

void Gun_Controller::AltToChangeLayerWeight() {
    // A weight of 1 puts layer 1 fully in effect; AltFromChangeLayerWeight takes it back to 0.
    if (Animator* controller = animator.Get()) controller->SetLayerWeight(1, 1.0f);
    AlternateTo = false;
    IdleChoice();
}

void Gun_Controller::AltFromChangeLayerWeight() {
    if (Animator* controller = animator.Get()) controller->SetLayerWeight(1, 0.0f);
    AlternateFrom = false;
    IdleChoice();
}

void Gun_Controller::ShowCollimator() {
    Show(Collimator, true);
}

void Gun_Controller::HideCollimator() {
    Show(Collimator, false);
}

// ---- Timed sequences ------------------------------------------------------------------------------------

void Gun_Controller::AltToAndFromDelay() {
    // The wait has to run as a sequence, because an event handler cannot pause without holding up
    // the frame.
    StartSequence(RunAltToAndFromDelay());
}

void Gun_Controller::AddSingleFireEffects() {
    TraceShot(*this);
    StartSequence(RunSingleFireEffects());
}

void Gun_Controller::HitTargetWhenZoomed() {
    TraceShot(*this);
    StartSequence(RunHitWhenZoomed());
}

void Gun_Controller::ThrowGrenade() {
    StartSequence(RunThrowGrenade());
}

void Gun_Controller::AddProjectile() {
    StartSequence(RunAddProjectile());
}

Sequence Gun_Controller::RunAltToAndFromDelay() {
    // Both requests stay up during the wait, about 12 frames at 60 per second, unless something
    // else clears them sooner.
    co_await WaitSeconds(0.2);
    AltToAndFrom = false;
    AlternateTo = false;
}

Sequence Gun_Controller::RunSingleFireEffects() {
    Show(MuzzleFlash1, true);
    Show(MuzzleFlash2, true);
    Show(heatDistortion, true);
    Show(MuzzleFlashLight, true);
    co_await WaitSeconds(0.05);
    Show(MuzzleFlash1, false);
    Show(MuzzleFlash2, false);
    Show(heatDistortion, false);
    Show(MuzzleFlashLight, false);
    if (ParticleSystem* smoke = Smoke.Get()) smoke->Emit(1);
    // The hit is reported after the flash, so it carries the damage value held at that moment, not
    // the one at the start of the shot.
    ReportHit();
}

Sequence Gun_Controller::RunHitWhenZoomed() {
    // The desktop camera shakes while the zoomed shot goes off.
    if (CameraController* camera = mainCamera.Get()) camera->canShake = true;
    co_await WaitSeconds(0.05);
    // The handle is resolved again because the camera may have gone during the wait; a pointer
    // kept from before could dangle.
    if (CameraController* camera = mainCamera.Get()) camera->canShake = false;
    Trace::Write("zoomed_hit", {{"gun", Object().GetName()}, {"damage", damage}});
    ReportHit();
}

Sequence Gun_Controller::RunThrowGrenade() {
    Show(Grenade, true);
    if (SceneObject* slot = GrenadeSlot.Get()) {
        // The qualifier is needed because the member GrenadeSlot hides the class of the same name
        // inside this class.
        if (auto* counter = slot->GetComponent<holdout::GrenadeSlot>()) --counter->grenadeQuantity;
    }
    co_await WaitFrame();
    // Switched off again after one frame so that the next throw can switch it on afresh.
    Show(Grenade, false);
}

Sequence Gun_Controller::RunAddProjectile() {
    Show(Projectile, true);
    // Shorter than a frame at 60 per second, so at that rate the object is on for about one frame.
    co_await WaitSeconds(0.01);
    Show(Projectile, false);
}

void Gun_Controller::ReportHit() {
    if (GunRig* rig = _weaponManager.Get()) rig->HitATarget(damage);
}

}  // namespace holdout
