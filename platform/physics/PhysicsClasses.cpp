#include "platform/physics/PhysicsClasses.h"

namespace holdout {

void RegisterPhysicsClasses(Registry& registry) {
    (void)registry;
}

}  // namespace holdout
