/*
 * Polls the mouse each frame and turns its buttons into calls on the active gun, and answers a
 * gun's hit report with a ray from the camera. OnFrame asks ActiveGun first, which caches the gun,
 * its animator parameter id and the trigger state; the three are reset together when the gun
 * changes. HitATarget reads only the camera and physics, so it doesn't depend on the cached gun.
 */
#include "game/desktop/DesktopGunRig.h"

#include <limits>

#include "game/enemies/ShootableParent.h"
#include "game/weapon/Gun_Controller.h"
#include "platform/animation/Animator.h"
#include "platform/core/Ray.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Trace.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Camera.h"

namespace holdout {

void DesktopGunRig::Register(Registry& registry) {
    registry.Add<DesktopGunRig>("DesktopGunRig").Field<&DesktopGunRig::ShooterCam>("ShooterCam");
}

void DesktopGunRig::OnCreate() {
    _input = GetWorld().GetSystem<Input>();
    _physics = GetWorld().GetSystem<Physics>();
}

Gun_Controller* DesktopGunRig::ActiveGun() {
    Gun_Controller* gun = _activeGun.Get();
    if (gun && gun->Object().IsActiveSelf()) return gun;
    _activeGun = {};
    _zoomedId = -1;
    // The new gun starts as not firing, so a button still held during a weapon change switches its
    // trigger on in the same frame.
    _triggerOn = false;
    const SceneObject& holder = Object();
    for (std::size_t i = 0; i < holder.ChildCount(); ++i) {
        SceneObject& child = holder.GetChild(i);
        if (!child.IsActiveSelf()) continue;
        gun = child.GetComponent<Gun_Controller>();
        if (!gun) continue;
        _activeGun = gun;
        if (const Animator* animator = gun->animator.Get()) _zoomedId = animator->ParameterId("Zoomed");
        return gun;
    }
    return nullptr;
}

void DesktopGunRig::OnFrame() {
    Gun_Controller* gun = ActiveGun();
    if (!gun) return;
    const bool held = _input->GetMouseButton(0);
    // The gun is called only on a change: a button held for 60 frames gives one SetShootingOn, and
    // its release one SetShootingOff.
    if (held != _triggerOn) {
        _triggerOn = held;
        if (held)
            gun->SetShootingOn();
        else
            gun->SetShootingOff();
    }
    if (_zoomedId < 0) return;
    if (Animator* animator = gun->animator.Get()) animator->SetBool(_zoomedId, _input->GetMouseButton(1));
}

void DesktopGunRig::HitATarget(float damage) {
    // Written before the ray is cast, so reports that meet no shootable are traced too.
    Trace::Write("hit", {{"damage", damage}});
    const Camera* camera = ShooterCam.Get();
    if (!camera) return;
    const Transform& view = camera->GetTransform();
    RaycastHit hit;
    if (!_physics->Raycast(Ray(view.GetPosition(), view.Forward()), std::numeric_limits<float>::infinity(),
                           ShootableLayers, hit))
        return;
    if (ShootableParent* target = hit.body->GetComponent<ShootableParent>()) target->TakeDamage(damage);
}

}  // namespace holdout
