#pragma once

namespace holdout {

class Registry;

// Registers the economy classes, base classes first.
void RegisterEconomyClasses(Registry& registry);

}  // namespace holdout
