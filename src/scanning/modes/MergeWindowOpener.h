#pragma once

#include "platform/classic/FileRef.h"

#include <cstdint>

class QWidget;

// What the document/photo mode calls of the stitch window controller and of
// its scanning object. The program installs the real window
// (ProgramMergeWindow); without it (in tests) a stitch is given up at once.

namespace scanning::modes {

class mfpPicViewControl_BOOK;

// The scanning object of the stitch window (`mergeAcquira`).
class MergeAcquira {
public:
    virtual ~MergeAcquira() = default;
    virtual void setPicViewBookController(mfpPicViewControl_BOOK* /*controller*/) { }
    virtual void setAppMainWindow(QWidget* /*window*/) { }
    virtual void setFileSpec(const platform::FSSpec& /*page*/, std::int32_t /*imageID*/) { }
    virtual void postScanCompleteNotification() { }
    virtual void postScannerCloseNotification() { }
};

// The stitch window as its opener reaches it. This base gives a stitch up at
// once, so that the opener returns to its guidance.
class MergeWindowOpener {
public:
    virtual ~MergeWindowOpener() = default;
    // Starts a stitch for `opener`; the window scans both halves, hands the
    // merged page to the opener and ends the run (code 0 done, 1 given up).
    virtual void showWindow(mfpPicViewControl_BOOK* opener);
    virtual MergeAcquira& mergeAcquira() { return m_acquira; }
    // YES only while the window reports that the user gave the stitch up.
    virtual bool isMergeWindowCanceling() const { return m_canceling; }

private:
    MergeAcquira m_acquira;
    bool m_canceling = false;
};

} // namespace scanning::modes
