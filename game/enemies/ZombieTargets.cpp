/*
 * Searches the container's children in order for a place that nobody holds, so lower indexes are
 * offered first. The search reserves nothing: a place stays on offer until its Occupied handle is
 * set.
 */
#include "game/enemies/ZombieTargets.h"

#include "game/enemies/ZombieTarget.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"

namespace holdout {

void ZombieTargets::Register(Registry& registry) {
    registry.Add<ZombieTargets>("ZombieTargets")
        .Field<&ZombieTargets::AttackingPositions>("AttackingPositions")
        .Field<&ZombieTargets::TargetsContainer>("TargetsContainer");
}

ZombieTarget* ZombieTargets::GetTarget() const {
    const SceneObject* container = TargetsContainer.Get();
    if (!container) return nullptr;
    for (const auto& child : container->Children()) {
        // A child without a place is passed over rather than read through.
        ZombieTarget* target = child->GetComponent<ZombieTarget>();
        // A place whose holder was destroyed is free again, and its low index puts a freed attack
        // place ahead of the waiting places.
        if (target && !target->IsOccupied()) return target;
    }
    return nullptr;
}

}  // namespace holdout
