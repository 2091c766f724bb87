#pragma once

namespace holdout {

class Registry;

// Registers the trace's components.
void RegisterTraceClasses(Registry& registry);

}  // namespace holdout
