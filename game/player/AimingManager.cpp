/*
 * Runs one aiming pass per frame of play and settles the trigger, the crosshair's look and the
 * target together. Aim casts the ray and leaves its result in _target, _targetPoint and _isZombie;
 * Hit, which runs when a shot lands, works from whatever the latest pass left there. Outside play
 * OnFrame hides the crosshair and releases the trigger but keeps the target, so a shot that lands
 * just after play ends can still do damage.
 */
#include "game/player/AimingManager.h"

#include <cassert>
#include <limits>

#include "game/debug/DebugManager.h"
#include "game/economy/HapticPresets.h"
#include "game/enemies/ShootableParent.h"
#include "game/flow/GameManager.h"
#include "game/player/PlayerInput.h"
#include "game/player/WeaponManager.h"
#include "platform/core/Color.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"

namespace holdout {

namespace {

const Color White{1.0f, 1.0f, 1.0f, 1.0f};
const Color Red{1.0f, 0.0f, 0.0f, 1.0f};

// A missing debug manager or switch object counts as off, so the gun then fires whenever the
// finger is down.
bool FireOnlyOverTargets() {
    const DebugManager* debug = DebugManager::Instance();
    const DebugVariablesSO* switches = debug ? debug->SODebugVariables.Get() : nullptr;
    return switches && switches->DEBUG_TestFeatureB();
}

}  // namespace

void AimingManager::Register(Registry& registry) {
    using A = AimingManager;
    registry.Add<A>("AimingManager")
        .Field<&A::ShooterCam>("ShooterCam")
        .Field<&A::WeaponManagerObject>("WeaponManagerObject")
        .Field<&A::InputManager>("InputManager")
        .Field<&A::CrosshairBase>("CrosshairBase")
        .Field<&A::CrosshairTarget>("CrosshairTarget")
        .Field<&A::BloodVFX>("BloodVFX")
        .Listener<&A::Hit>("Hit")
        .Listener<&A::ShowCrosshair>("ShowCrosshair");
}

void AimingManager::OnCreate() {
    _physics = GetWorld().GetSystem<Physics>();
    assert(_physics && "every world has physics");
    _zombieTag = Tags::Intern("Zombie");
}

void AimingManager::OnFrame() {
    const GameManager* game = GameManager::Instance();
    if (game && game->GetCurrentGameState() == GameState::Play) {
        Aim();
        return;
    }
    ShowCrosshair(false);
    SetShooting(false);
}

void AimingManager::Aim() {
    const bool onlyOverTargets = FireOnlyOverTargets();
    const PlayerInput* input = InputManager.Get();
    if (!input || !input->IsTapOn()) {
        SetShooting(false);
        ClearTarget();
        return;
    }
    // With the switch off the trigger is held before the ray is cast, so a miss still fires. With
    // it on, the trigger waits for what the ray meets.
    if (!onlyOverTargets) SetShooting(true);

    const Camera* camera = ShooterCam.Get();
    if (!camera) return;
    const Transform& view = camera->GetTransform();
    RaycastHit hit;
    // The mask 64 is 1 << 6, the bit of layer 6 alone. The infinite range means that distance
    // never rules a target out.
    if (!_physics->Raycast(Ray(view.GetPosition(), view.Forward()), std::numeric_limits<float>::infinity(),
                           static_cast<std::uint32_t>(_layerMask), hit)) {
        _isZombie = false;
        if (onlyOverTargets) SetShooting(false);
        ClearTarget();
        return;
    }
    // Scenery without a life keeps the aim as it was, unless the target it keeps has died or been
    // destroyed meanwhile: then the ray is over the scenery behind it, and nothing is aimed at.
    ShootableParent* shootable = hit.body->GetComponent<ShootableParent>();
    if (!shootable) {
        const ShootableParent* kept = _target.Get();
        // A destroyed target reads as null through the handle, while a dead one whose object still
        // stands needs the IsAlive test. If neither applies, the trigger, marker and aimed point
        // stay as the last pass left them.
        if (!kept || !kept->IsAlive()) {
            _isZombie = false;
            if (onlyOverTargets) SetShooting(false);
            ClearTarget();
        }
        return;
    }
    _target = shootable;
    if (shootable->IsAlive()) {
        SetShooting(true);
        ShowMarker(true);
        PaintCrosshair(true);
        _isZombie = hit.body->CompareTag(_zombieTag);
        _targetPoint = hit.point;
        return;
    }
    if (onlyOverTargets) SetShooting(false);
    ClearTarget();
    _isZombie = false;
}

// Life is tested before the damage and not after it, so the killing shot still vibrates and can
// draw blood, while later reports on the dead target do nothing.
void AimingManager::Hit(float damage) {
    ShootableParent* target = _target.Get();
    if (!target || !target->IsAlive()) return;
    target->TakeDamage(damage);
    if (HapticPresets* haptics = HapticPresets::Instance()) haptics->TriggerLightImpact();
    // The quaternion 1, 0, 0, 0 has w first and means no rotation.
    if (_isZombie && BloodVFX) GetWorld().Instantiate(*BloodVFX.Get(), _targetPoint, glm::quat(1, 0, 0, 0));
}

void AimingManager::ShowCrosshair(bool display) {
    if (Image* crosshair = CrosshairBase.Get()) crosshair->Object().SetActive(display);
}

// _isZombie may keep its old value here, because Hit returns before reading it when there is no
// target.
void AimingManager::ClearTarget() {
    ShowMarker(false);
    PaintCrosshair(false);
    _target = nullptr;
}

// Nothing remembers the last request, so WeaponManager receives the same call again on each frame
// that the trigger stays held or released.
void AimingManager::SetShooting(bool on) {
    WeaponManager* weapons = WeaponManagerObject.Get();
    if (!weapons) return;
    if (on)
        weapons->SetShootingOn();
    else
        weapons->SetShootingOff();
}

void AimingManager::ShowMarker(bool shown) {
    if (SceneObject* marker = CrosshairTarget.Get()) marker->SetActive(shown);
}

void AimingManager::PaintCrosshair(bool overTarget) {
    if (Image* crosshair = CrosshairBase.Get()) crosshair->SetColor(overTarget ? Red : White);
}

}  // namespace holdout
