/*
 * Picks one gun out of the rig's children and routes the player's requests through a handle to it.
 * OnFirstFrame fills that handle from selectedWeapon and hides the warning; the shooting and
 * reload listeners and the per-frame ammunition test then go through the handle, and reach no gun
 * while it is empty. Hits travel the other way: HitATarget traces the damage and raises HitEvent.
 * The check given to Register tests the same child layout that OnFirstFrame relies on.
 */
#include "game/player/WeaponManager.h"

#include <string>

#include "game/debug/DebugManager.h"
#include "game/flow/GameManager.h"
#include "game/weapon/Gun_Controller.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Trace.h"

namespace holdout {

namespace {

// Below this many rounds in the magazine the warning shows.
constexpr int LowAmmunition = 10;

// With no debug manager or no switches object the answer is false, and OnFrame then leaves the
// warning untouched during play.
bool ManualReload() {
    const DebugManager* debug = DebugManager::Instance();
    const DebugVariablesSO* switches = debug ? debug->SODebugVariables.Get() : nullptr;
    return switches && switches->DEBUG_TestFeatureA();
}

}  // namespace

void WeaponManager::Register(Registry& registry) {
    using W = WeaponManager;
    registry.Add<W>("WeaponManager")
        .Field<&W::HitEvent>("HitEvent")
        .Field<&W::selectedWeapon>("selectedWeapon")
        .Field<&W::Warning>("Warning")
        .Listener<&W::SetShootingOn>("SetShootingOn")
        .Listener<&W::SetShootingOff>("SetShootingOff")
        .Listener<&W::ForceReload>("ForceReload")
        .ObjectCheck([](const Component& component, const Content&) -> DataProblem {
            const auto& rig = static_cast<const WeaponManager&>(component);
            const SceneObject& object = rig.Object();
            const int guns = static_cast<int>(object.ChildCount());
            if (guns == 0) return {"", "the rig has no guns: its children are its guns"};
            // The default of -1 fails here, so a rig whose index was never set is reported; with
            // three guns, 0 to 2 pass and 3 does not.
            if (rig.selectedWeapon < 0 || rig.selectedWeapon >= guns)
                return {"selectedWeapon", "expected the child index of the active gun, from 0 to " +
                                              std::to_string(guns - 1) + ", got " +
                                              std::to_string(rig.selectedWeapon)};
            for (const auto& child : object.Children()) {
                if (!child->GetComponent<Gun_Controller>())
                    return {"", "every child of the rig is a gun, but \"" + child->GetName() +
                                    "\" has no Gun_Controller"};
            }
            return {};
        });
}

void WeaponManager::OnFirstFrame() {
    SceneObject& rig = Object();
    for (std::size_t i = 0; i < rig.ChildCount(); ++i) {
        SceneObject& child = rig.GetChild(i);
        Gun_Controller* gun = child.GetComponent<Gun_Controller>();
        // The comparison is made on signed ints: at -1 no child matches, so each gun found is
        // deactivated and the handle stays empty.
        if (static_cast<int>(i) == selectedWeapon) {
            child.SetActive(true);
            _activeGun = gun;
        } else if (gun) {
            gun->Deactivation();
        }
    }
    // Hidden here because OnFrame does not touch the warning during play while the switch is off.
    if (SceneObject* warning = Warning.Get()) warning->SetActive(false);
}

void WeaponManager::OnFrame() {
    SceneObject* warning = Warning.Get();
    if (!warning) return;
    const GameManager* game = GameManager::Instance();
    if (!game || game->GetCurrentGameState() != GameState::Play) {
        warning->SetActive(false);
        return;
    }
    // With switch A off the warning keeps whatever state it had.
    if (!ManualReload()) return;
    // A clip of 9 shows the warning and a clip of 10 hides it; without an active gun it stays as
    // it was.
    if (const Gun_Controller* gun = _activeGun.Get()) warning->SetActive(gun->GetClip() < LowAmmunition);
}

void WeaponManager::SetShootingOn() {
    if (Gun_Controller* gun = _activeGun.Get()) gun->SetShootingOn();
}

void WeaponManager::SetShootingOff() {
    if (Gun_Controller* gun = _activeGun.Get()) gun->SetShootingOff();
}

void WeaponManager::HitATarget(float damage) {
    Trace::Write("hit", {{"damage", damage}});
    HitEvent.Raise(damage);
}

void WeaponManager::ForceReload() {
    if (Gun_Controller* gun = _activeGun.Get()) gun->ForceReload();
}

}  // namespace holdout
