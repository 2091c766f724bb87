#pragma once

namespace holdout {

class Registry;

// Registers every component and data-asset class of the platform.
void RegisterPlatformClasses(Registry& registry);

}  // namespace holdout
