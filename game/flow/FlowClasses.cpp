#include "game/flow/FlowClasses.h"

#include "game/flow/DontDestroyOnLoad.h"
#include "game/flow/EventSystemGuard.h"
#include "game/flow/GameManager.h"
#include "game/flow/ManagersSpawner.h"

namespace holdout {

void RegisterFlowClasses(Registry& registry) {
    GameManager::Register(registry);
    ManagersSpawner::Register(registry);
    DontDestroyOnLoad::Register(registry);
    EventSystemGuard::Register(registry);
}

}  // namespace holdout
