#pragma once

namespace holdout {

class Registry;

// Registers the ui classes and announces the ui world systems, if any.
void RegisterUiClasses(Registry& registry);

}  // namespace holdout
