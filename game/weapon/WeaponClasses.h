#pragma once

namespace holdout {

class Registry;

// Registers the weapon classes, base classes first.
void RegisterWeaponClasses(Registry& registry);

}  // namespace holdout
