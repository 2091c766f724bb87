#pragma once

// Sanitizer builds only: loads Mesa's OpenGL drivers once with RTLD_NODELETE, so that they stay mapped
// after SDL lets go of them and the leak checker can still name them at exit instead of reporting
// their allocations as leaks of an unknown module. Elsewhere it does nothing.

namespace holdout {

class GlDrivers {
public:
    static void KeepLoaded();
};

}  // namespace holdout
