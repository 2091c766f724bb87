/*
 * Each frame checks the button, the waiting time and the template, then makes one shell and gives
 * it a partly random velocity in this object's own axes.
 */
#include "game/weapon/ShellEject.h"

#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/Template.h"

namespace holdout {

void ShellEject::Register(Registry& registry) {
    registry.Add<ShellEject>("ShellEject")
        .Field<&ShellEject::bulletCasing>("bulletCasing")
        .Field<&ShellEject::fireRate>("fireRate");
}

void ShellEject::OnCreate() {
    _input = GetWorld().GetSystem<Input>();
}

void ShellEject::OnFrame() {
    const double now = GetTime().time;
    if (!_input || !_input->GetMouseButton(0) || now <= nextFire || !bulletCasing) return;
    // Counted from now and not from the previous due time, so shells missed during a long frame
    // are not made up later.
    nextFire = now + fireRate;
    const Transform& transform = GetTransform();
    SceneObject& shell =
        GetWorld().Instantiate(*bulletCasing.Get(), transform.GetPosition(), transform.GetRotation());
    Random& random = GetWorld().GetRandom();
    // The upper bound is left out, so this gives 4 or 5.
    const int up = random.Range(4, 6);
    // Drawn with the bounds 0 and -2, in that order: 0 or -1.
    const int side = random.Range(0, -2);
    // A shell without a body stays where it was made; the random numbers are drawn either way.
    if (auto* body = shell.GetComponent<RigidBody>())
        body->SetVelocity(
            transform.TransformDirection(glm::vec3(-3.0f, static_cast<float>(up), static_cast<float>(side))));
}

}  // namespace holdout
