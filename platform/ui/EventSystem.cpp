#include "platform/ui/EventSystem.h"

#include "platform/core/Registry.h"

namespace holdout {

void EventSystem::Register(Registry& registry) {
    registry.Add<EventSystem>("EventSystem");
}

}  // namespace holdout
