/*
 * Holds the one shared ScanModeLinks object, made on first use.
 */
#include "scanning/modes/ScanModeLinks.h"

namespace scanning::modes {

ScanModeLinks& ScanModeLinks::shared()
{
    static ScanModeLinks links;
    return links;
}

} // namespace scanning::modes
