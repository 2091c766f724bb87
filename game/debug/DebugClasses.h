#pragma once

namespace holdout {

class Registry;

// Registers the debug classes, base classes first.
void RegisterDebugClasses(Registry& registry);

}  // namespace holdout
