#pragma once

#include "platform/classic/FileRef.h"

// Placeholder awaiting the stitch window: what the scan action calls of it
// and of its scanning object.

namespace scanning::action {

class mfpScanActionController;

class mfpMergeWindowController {
public:
    virtual ~mfpMergeWindowController() = default;
    // Shows the window for `run`; the window scans both halves, hands the
    // merged page to the run and ends the pass (code 0 done, 1 given up).
    virtual void showWindow(mfpScanActionController* /*run*/) { }
    // Of its scanning object (mergeAcquira):
    virtual void setCalledOneclick(bool /*called*/) { }
    virtual void setAppMainWindow(void* /*window*/) { }
    virtual void setFileSpec(const platform::FSSpec& /*page*/, int /*imageID*/) { }
    virtual void postScanCompleteNotification() { }
    virtual void postScannerCloseNotification() { }
};

} // namespace scanning::action
