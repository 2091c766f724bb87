/*
 * In AddressSanitizer builds, opens three Mesa libraries on the first call only, through a static
 * initialiser; a library that fails to load is skipped.
 */
#include "app/backend/GlDrivers.h"

#include <dlfcn.h>

#include <initializer_list>

namespace holdout {

void GlDrivers::KeepLoaded() {
#if defined(__SANITIZE_ADDRESS__)
    static const bool loaded = [] {
        for (const char* library :
             {"libGLX_mesa.so.0", "libEGL_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"}) {
            dlopen(library, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
        }
        return true;
    }();
    (void)loaded;
#endif
}

}  // namespace holdout
