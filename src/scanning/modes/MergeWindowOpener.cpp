#include "scanning/modes/MergeWindowOpener.h"

#include "core/settings/MFPGlobal.h"
#include "scanning/modes/mfpPicViewControl_BOOK.h"

namespace scanning::modes {

void MergeWindowOpener::showWindow(mfpPicViewControl_BOOK* opener)
{
    // Given up at once: the window clears the stitch flag as it closes.
    core::gMFPGlobal.scanBusy = 0;
    m_canceling = true;
    mfpPicViewControlScan::mAfterLaunchingRaxel(1, nullptr, opener);
    m_canceling = false;
}

} // namespace scanning::modes
