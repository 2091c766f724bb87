#pragma once

namespace holdout {

class Registry;

// Registers the input classes and announces the input world systems, if any.
void RegisterInputClasses(Registry& registry);

}  // namespace holdout
