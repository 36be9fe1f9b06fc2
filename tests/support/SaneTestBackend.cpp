/*
 * Loads SANE's test backend once per process, trying a full path before the loader's search;
 * finding neither is silently accepted.
 */
#include "support/SaneTestBackend.h"

#include <dlfcn.h>
#include <initializer_list>

namespace orvello::test {

void KeepSaneTestBackendLoaded()
{
    static void* const backend = [] {
        for (const char* name : {"/usr/lib/x86_64-linux-gnu/sane/libsane-test.so.1", "libsane-test.so.1"}) {
            // RTLD_NODELETE keeps the library mapped even after its handles are closed.
            if (void* handle = dlopen(name, RTLD_NOW | RTLD_NODELETE))
                return handle;
        }
        return static_cast<void*>(nullptr);
    }();
    (void)backend;
}

} // namespace orvello::test
