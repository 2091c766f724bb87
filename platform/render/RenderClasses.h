#pragma once

namespace holdout {

class Registry;

// Registers the render classes and announces the render world systems, if any.
void RegisterRenderClasses(Registry& registry);

}  // namespace holdout
