/*
 * Finds a shared object, loads it and looks up one function in it, logging a warning and answering
 * null on failure.
 */
#include "platform/classic/ProgramModule.h"

#include <QtGlobal>
#include <dlfcn.h>
#include <filesystem>
#include <system_error>

namespace platform {
namespace {

std::filesystem::path modulePath(const char* fileName, const char* builtPath)
{
    std::error_code ec;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // A program at /opt/x/bin/app looks in /opt/x/lib/orvello.
        const auto installed = program.parent_path().parent_path() / "lib/orvello" / fileName;
        if (std::filesystem::exists(installed, ec))
            return installed;
    }
    return builtPath;
}

} // namespace

void* LoadProgramModuleEntry(const char* fileName, const char* builtPath, const char* entry)
{
    const std::filesystem::path path = modulePath(fileName, builtPath);
    // RTLD_NOW makes an unresolved symbol fail here and not at a later call. The handle is never
    // closed, so the returned address stays valid.
    void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        qWarning("the module %s cannot be loaded: %s", fileName, ::dlerror());
        return nullptr;
    }
    void* function = ::dlsym(module, entry);
    if (!function)
        qWarning("the module %s has no %s", fileName, entry);
    return function;
}

} // namespace platform
