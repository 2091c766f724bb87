#include "platform/PlatformClasses.h"

#include "platform/ui/EventSystem.h"

namespace holdout {

void RegisterPlatformClasses(Registry& registry) {
    EventSystem::Register(registry);
}

}  // namespace holdout
