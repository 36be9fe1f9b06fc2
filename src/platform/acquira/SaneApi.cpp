/*
 * Opens libsane at run time and hands out its entry points as a table of function pointers. load()
 * opens the library and fills the table through resolve(). LoadSane() keeps the outcome, table or
 * failure, for the rest of the process, and Sane() ends the program when there is no table to
 * give.
 */
#include "platform/acquira/SaneApi.h"

#include "platform/acquira/Logging.h"

#include <dlfcn.h>
#include <optional>

namespace platform::acquira {
namespace {

constexpr const char* kLibrary = "libsane.so.1";

template <typename Function> bool resolve(void* library, const char* name, Function*& into)
{
    // The type to cast to is deduced from the table member passed in, so that member's declaration
    // must match the library's function.
    into = reinterpret_cast<Function*>(::dlsym(library, name));
    if (!into)
        qCWarning(lcAcquira) << kLibrary << "has no" << name;
    return into != nullptr;
}

std::optional<SaneApi> load()
{
    void* library = ::dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        qCWarning(lcAcquira) << "SANE cannot be loaded:" << ::dlerror();
        return std::nullopt;
    }
    SaneApi api {};
    // The chain stops at the first missing name, and a table with gaps is not handed out.
    const bool complete = resolve(library, "sane_init", api.init) && resolve(library, "sane_exit", api.exit) &&
        resolve(library, "sane_get_devices", api.getDevices) && resolve(library, "sane_open", api.open) &&
        resolve(library, "sane_close", api.close) &&
        resolve(library, "sane_get_option_descriptor", api.getOptionDescriptor) &&
        resolve(library, "sane_control_option", api.controlOption) &&
        resolve(library, "sane_get_parameters", api.getParameters) && resolve(library, "sane_start", api.start) &&
        resolve(library, "sane_read", api.read) && resolve(library, "sane_cancel", api.cancel) &&
        resolve(library, "sane_strstatus", api.strstatus);
    if (!complete)
        return std::nullopt;
    return api;
}

} // namespace

const SaneApi* LoadSane()
{
    // Never unloaded: backends may keep threads of their own.
    static const std::optional<SaneApi> api = load();
    // A failed load is remembered too: later calls answer null without trying again.
    return api ? &*api : nullptr;
}

const SaneApi& Sane()
{
    const SaneApi* api = LoadSane();
    if (!api)
        qFatal("SANE was used although it could not be loaded");
    return *api;
}

} // namespace platform::acquira
