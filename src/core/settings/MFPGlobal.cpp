/*
 * Defines the process-wide state record and resets a handful of its fields; fields not named here
 * keep their values.
 */
#include "core/settings/MFPGlobal.h"

namespace core {

MFPGlobal gMFPGlobal;

void SeedStartValues(MFPGlobal& global)
{
    global.driverName.clear();
    global.deviceButtonTaskEvent = 0;
    global.thumbnailSizeLevel = 1;
    global.openMainWindowAtStart = 1;
    global.firstTime = 1;
    global.immediateScan = 0;
    global.lastPDFEditViewMode = 0;
    global.linkSetting = {1, 3, 5, 7};
}

} // namespace core
