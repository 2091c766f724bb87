/*
 * Adds the flow components to one registry, with LevelsManagerParent at the head of the list. A
 * new flow class needs its own call here, placed after that of its base class if the base is
 * listed too.
 */
#include "game/flow/FlowClasses.h"

#include "game/flow/BlinkingText.h"
#include "game/flow/DontDestroyOnLoad.h"
#include "game/flow/EventSystemGuard.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelsManager.h"
#include "game/flow/LevelsManagerParent.h"
#include "game/flow/ManagersSpawner.h"
#include "game/flow/UIManager.h"

namespace holdout {

void RegisterFlowClasses(Registry& registry) {
    LevelsManagerParent::Register(registry);
    LevelsManager::Register(registry);
    GameManager::Register(registry);
    UIManager::Register(registry);
    BlinkingText::Register(registry);
    ManagersSpawner::Register(registry);
    DontDestroyOnLoad::Register(registry);
    EventSystemGuard::Register(registry);
}

}  // namespace holdout
