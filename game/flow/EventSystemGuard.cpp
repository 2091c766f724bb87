/*
 * Counts the running event systems once and switches its own object off if there are several.
 */
#include "game/flow/EventSystemGuard.h"

#include <vector>

#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/EventSystem.h"

namespace holdout {

void EventSystemGuard::Register(Registry& registry) {
    registry.Add<EventSystemGuard>("EventSystemGuard");
}

void EventSystemGuard::OnFirstFrame() {
    std::vector<EventSystem*> systems;
    GetWorld().FindComponents(systems);
    std::size_t active = 0;
    for (const EventSystem* system : systems) active += system->IsRunning() ? 1 : 0;
    // The system on this object is part of the count, so the limit is 1 and not 0.
    if (active > 1) Object().SetActive(false);
}

}  // namespace holdout
