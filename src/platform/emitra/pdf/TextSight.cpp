#include "platform/emitra/pdf/TextSight.h"

#include <QtGlobal>
#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <system_error>

namespace platform::pdf {
namespace {

// The recognizer's OpenMP runtime reads its thread limit when it starts,
// which is when the module loads: one thread per page is faster than several
// for the orientation check. Set while the program loads (unless the user
// set one), before any other thread runs.
[[maybe_unused]] const bool g_threadLimitSet = [] { return setenv("OMP_THREAD_LIMIT", "1", 0) == 0; }();

constexpr const char* kModuleName = "liborvello_textsight.so";

// Installed beside the program's libraries, else where the build put it.
std::filesystem::path modulePath()
{
    std::error_code ec;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const auto installed = program.parent_path().parent_path() / "lib/orvello" / kModuleName;
        if (std::filesystem::exists(installed, ec))
            return installed;
    }
    return ORVELLO_TEXTSIGHT_MODULE;
}

const TextSightKit* load()
{
    const std::filesystem::path path = modulePath();
    void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        qWarning("the text recognition module cannot be loaded: %s", ::dlerror());
        return nullptr;
    }
    using Entry = const TextSightKit* (*)();
    const auto entry = reinterpret_cast<Entry>(::dlsym(module, "orvello_text_sight_kit"));
    return entry ? entry() : nullptr;
}

} // namespace

const TextSightKit* TextSight()
{
    // Never unloaded: the recognizer's threads may outlive any one use.
    static const TextSightKit* const kit = load();
    return kit;
}

} // namespace platform::pdf
