#include "platform/trace/TraceClasses.h"

namespace holdout {

void RegisterTraceClasses(Registry& registry) {
    (void)registry;
}

}  // namespace holdout
