#pragma once

namespace holdout {

class Registry;

// Registers the flow classes, base classes first.
void RegisterFlowClasses(Registry& registry);

}  // namespace holdout
