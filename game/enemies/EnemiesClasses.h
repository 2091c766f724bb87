#pragma once

namespace holdout {

class Registry;

// Registers the enemies classes, base classes first.
void RegisterEnemiesClasses(Registry& registry);

}  // namespace holdout
