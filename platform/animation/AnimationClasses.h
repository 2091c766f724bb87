#pragma once

namespace holdout {

class Registry;

// Registers the animation classes and announces the animation world systems, if any.
void RegisterAnimationClasses(Registry& registry);

}  // namespace holdout
