#pragma once

// Placeholders awaiting the memory-card and file-hand-off parts (card
// binding, showing a file in the file manager), with the interfaces the
// preferences window calls.

#include "platform/classic/FileRef.h"
#include "platform/classic/ResultCodes.h"

namespace preferences::awaiting {

// Placeholder awaiting the memory-card part: binds the card to the two slots.
inline void mfp_Util_MemCardUpdate()
{
}

// Placeholder awaiting the file hand-off part: shows the item in the file
// manager; fails until that part lands.
inline platform::OSErr mfp_Util_OpenSelectionByFinder_FSSpec(const platform::FSSpec& /*item*/)
{
    return platform::fnfErr;
}

} // namespace preferences::awaiting
