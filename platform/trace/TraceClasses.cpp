/*
 * Passes the registry on to TracedScreen, which registers itself there.
 */
#include "platform/trace/TraceClasses.h"

#include "platform/trace/TracedScreen.h"

namespace holdout {

void RegisterTraceClasses(Registry& registry) {
    TracedScreen::Register(registry);
}

}  // namespace holdout
