#pragma once

namespace holdout {

class Registry;

// Registers the player classes, base classes first.
void RegisterPlayerClasses(Registry& registry);

}  // namespace holdout
