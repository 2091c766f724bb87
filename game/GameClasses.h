#pragma once

namespace holdout {

class Registry;

// Registers every component and data-asset class of the game, base classes first.
void RegisterGameClasses(Registry& registry);

}  // namespace holdout
