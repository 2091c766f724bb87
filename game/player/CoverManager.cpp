/*
 * Switches the rig between cover and standing: the poses are set at once and the gradual part is
 * left to OnFrame. TakeCover, TakeCoverDeath and OnFirstFrame go through CoverPose, and StandUp
 * sets the opposite pose. Both poses write _zTarget, which the view slides toward, and _cover,
 * which lets the soldier sink. An object whose handle gives null is skipped and the others still
 * move.
 */
#include "game/player/CoverManager.h"

#include <glm/vec3.hpp>

#include "game/debug/DebugManager.h"
#include "game/player/ThirdPerson.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"

namespace holdout {

namespace {

// The soldier's place in cover, and the height it sinks from when it takes cover.
constexpr float SoldierDepth = 0.5f;
constexpr float SoldierDuckHeight = 0.35f;
// Standing, the soldier is put this far back, out of the view.
constexpr float SoldierAway = -200.0f;

// A missing manager or settings asset counts as unlocked, so cover works without them.
bool CoverLocked() {
    const DebugManager* debug = DebugManager::Instance();
    const DebugVariablesSO* switches = debug ? debug->SODebugVariables.Get() : nullptr;
    return switches && switches->DEBUG_TestFeatureC();
}

}  // namespace

void CoverManager::Register(Registry& registry) {
    using C = CoverManager;
    registry.Add<C>("CoverManager")
        .Field<&C::CoverSpeed>("CoverSpeed")
        .Field<&C::CoverPosition>("CoverPosition")
        .Field<&C::StandPosition>("StandPosition")
        .Field<&C::Soldier>("Soldier")
        .Field<&C::SoldierScript>("SoldierScript")
        .Field<&C::WeaponHolder>("WeaponHolder")
        .Field<&C::View>("View")
        .Listener<&C::TakeCover>("TakeCover")
        .Listener<&C::StandUp>("StandUp");
}

void CoverManager::OnFirstFrame() {
    // Height 0 leaves the soldier nothing to sink, and the next line puts the view on the target
    // set here, so the level opens without motion. Calling CoverPose directly also bypasses the
    // testing switch.
    CoverPose(0.0f);
    if (SceneObject* view = View.Get()) view->GetTransform().SetLocalPosition(glm::vec3(0.0f, 0.0f, 1.0f));
}

void CoverManager::OnFrame() {
    const float frameTime = GetTime().deltaTime;
    if (SceneObject* view = View.Get()) {
        Transform& transform = view->GetTransform();
        glm::vec3 position = transform.GetLocalPosition();
        if (position.z != _zTarget) {
            // With CoverSpeed 10 and a frame of 0.02 s the share is 0.1: starting from 0 toward 1,
            // the view goes to 0.1, then to 0.19.
            position.z += (_zTarget - position.z) * frameTime * CoverSpeed * 0.5f;
            transform.SetLocalPosition(position);
        }
    }
    SceneObject* soldier = Soldier.Get();
    if (_cover && soldier) {
        Transform& transform = soldier->GetTransform();
        glm::vec3 position = transform.GetLocalPosition();
        if (position.y > 0.0f) {
            // At a frame of 0.02 s a tenth of the height goes: 0.35 becomes 0.315.
            position.y += position.y * frameTime * -5.0f;
            transform.SetLocalPosition(position);
        }
    }
}

void CoverManager::TakeCover() {
    if (CoverLocked()) return;
    Trace::Write("cover", {{"forced", false}});
    CoverPose(SoldierDuckHeight);
}

void CoverManager::TakeCoverDeath() {
    Trace::Write("cover", {{"forced", true}});
    CoverPose(SoldierDuckHeight);
}

void CoverManager::StandUp() {
    Trace::Write("stand");
    _cover = false;
    if (SceneObject* holder = WeaponHolder.Get()) {
        holder->GetTransform().SetLocalPosition(glm::vec3(0.0f, StandPosition, 0.0f));
        holder->GetTransform().SetLocalEulerAngles(glm::vec3(0.0f));
    }
    if (SceneObject* soldier = Soldier.Get()) {
        Transform& transform = soldier->GetTransform();
        const glm::vec3 position = transform.GetLocalPosition();
        // Only the depth changes. The height can stay as it is because the next CoverPose sets it
        // anew.
        transform.SetLocalPosition(glm::vec3(position.x, position.y, SoldierAway));
    }
    _zTarget = 0.0f;
}

void CoverManager::Dead() {
    // The forced variant is used so that the testing switch cannot leave a dead player standing.
    TakeCoverDeath();
    if (SceneObject* holder = WeaponHolder.Get()) holder->SetActive(false);
    if (ThirdPerson* soldier = SoldierScript.Get()) soldier->Death();
}

void CoverManager::CoverPose(float soldierHeight) {
    _cover = true;
    if (SceneObject* holder = WeaponHolder.Get()) {
        holder->GetTransform().SetLocalPosition(glm::vec3(0.0f, CoverPosition, 0.0f));
        holder->GetTransform().SetLocalEulerAngles(glm::vec3(0.0f, 180.0f, 0.0f));
    }
    if (SceneObject* soldier = Soldier.Get()) {
        Transform& transform = soldier->GetTransform();
        transform.SetLocalPosition(glm::vec3(transform.GetLocalPosition().x, soldierHeight, SoldierDepth));
    }
    // The view slides there; only the first frame puts it there at once.
    _zTarget = 1.0f;
}

}  // namespace holdout
