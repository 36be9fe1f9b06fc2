#include "platform/emitra/pdf/TextSight.h"

#include "platform/classic/ProgramModule.h"

#include <cstdlib>

namespace platform::pdf {
namespace {

// The recognizer's OpenMP runtime reads its thread limit when it starts,
// which is when the module loads: one thread per page is faster than several
// for the orientation check. Set while the program loads (unless the user
// set one), before any other thread runs.
[[maybe_unused]] const bool g_threadLimitSet = [] { return setenv("OMP_THREAD_LIMIT", "1", 0) == 0; }();

const TextSightKit* load()
{
    using Entry = const TextSightKit* (*)();
    const auto entry = reinterpret_cast<Entry>(
        LoadProgramModuleEntry("liborvello_textsight.so", ORVELLO_TEXTSIGHT_MODULE, "orvello_text_sight_kit"));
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
