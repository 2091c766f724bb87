#include "game/flow/ManagersSpawner.h"

#include "game/flow/GameManager.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace holdout {

void ManagersSpawner::Register(Registry& registry) {
    registry.Add<ManagersSpawner>("ManagersSpawner").Field<&ManagersSpawner::Managers>("Managers");
}

void ManagersSpawner::OnCreate() {
    if (GameManager::Instance()) return;
    if (!Managers) {
        // Without a template there is nothing to copy; say so rather than start a game with no managers.
        Log::Error("the ManagersSpawner on \"{}\" has no Managers template", Object().GetName());
        return;
    }
    // At the template's own pose, without a parent.
    GetWorld().Instantiate(*Managers.Get());
}

}  // namespace holdout
