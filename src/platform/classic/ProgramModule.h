#pragma once

namespace platform {

// Loads one of the program's own modules (a shared object that keeps some
// large libraries out of the program's start) and answers the address of
// its function `entry`, for the caller to cast to the entry's type; null,
// after a warning, when the module or its entry cannot be found. The module is looked for beside the installed
// program's libraries (lib/orvello), else at `builtPath`, where the build
// put it. Never unloaded.
void* LoadProgramModuleEntry(const char* fileName, const char* builtPath, const char* entry);

} // namespace platform
