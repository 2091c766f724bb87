#pragma once

namespace holdout {

class Registry;

// Registers the desktop first-person classes.
void RegisterDesktopClasses(Registry& registry);

}  // namespace holdout
