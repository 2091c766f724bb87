#pragma once

namespace holdout {

class Registry;

// Registers the physics classes and announces the physics world systems, if any.
void RegisterPhysicsClasses(Registry& registry);

}  // namespace holdout
