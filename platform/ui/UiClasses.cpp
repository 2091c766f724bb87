#include "platform/ui/UiClasses.h"

#include "platform/ui/EventSystem.h"

namespace holdout {

void RegisterUiClasses(Registry& registry) {
    EventSystem::Register(registry);
}

}  // namespace holdout
