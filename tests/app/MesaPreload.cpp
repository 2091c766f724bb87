// Mesa's drivers stay loaded from the start of the tests to their end, for the leak checker of
// sanitizer builds (see GlDrivers).

#include "app/backend/GlDrivers.h"

namespace {
const bool driversKept = [] {
    holdout::GlDrivers::KeepLoaded();
    return true;
}();
}  // namespace
