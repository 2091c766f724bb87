// Mesa's OpenGL drivers are loaded and unloaded at run time. Loaded once here, before any test, with
// RTLD_NODELETE they stay mapped to the end, so that the leak checker of sanitizer builds can still
// read their symbols at exit instead of reporting their allocations as unknown leaks.

#include <dlfcn.h>

#include <initializer_list>

namespace {
const bool mesaKept = [] {
    for (const char* library : {"libGLX_mesa.so.0", "libEGL_mesa.so.0", "libgallium_dri.so",
                                "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"}) {
        dlopen(library, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
    }
    return true;
}();
}  // namespace
