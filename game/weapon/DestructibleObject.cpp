#include "game/weapon/DestructibleObject.h"

#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Trace.h"
#include "platform/core/World.h"

namespace holdout {

void DestructibleObject::Register(Registry& registry) {
    using D = DestructibleObject;
    registry.Add<D>("DestructibleObject")
        .Field<&D::destroyedObject>("destroyedObject")
        .Field<&D::health>("health")
        .Listener<&D::TakeDamage>("TakeDamage")
        .Listener<&D::Destroy>("Destroy");
}

void DestructibleObject::TakeDamage(float amount) {
    health -= amount;
    if (health <= 0.0f) Destroy();
}

void DestructibleObject::Destroy() {
    // The prop stays until the end of the frame: a blast that reaches two of its colliders, or a second
    // blast in the same frame, must not break it twice.
    if (_broken) return;
    _broken = true;
    Trace::Write("broken", {{"object", Object().GetName()}});
    const Transform& transform = GetTransform();
    World& world = GetWorld();
    if (destroyedObject)
        world.Instantiate(*destroyedObject.Get(), transform.GetPosition(), transform.GetRotation());
    world.Destroy(Object());
}

}  // namespace holdout
