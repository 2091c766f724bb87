#include "game/debug/DebugClasses.h"

namespace holdout {

void RegisterDebugClasses(Registry& registry) {
    (void)registry;
}

}  // namespace holdout
