#pragma once

#include "platform/classic/FileRef.h"
#include "platform/kickora/Kickora.h"

#include <QStringList>
#include <functional>
#include <vector>

class QWidget;

// Placeholders awaiting the push-scan hand-off (the launch controller's
// mStartFromPushScan) and the printing subsystem (the print manager).

namespace scanning::action {

class mfpLaunchAPPController {
public:
    virtual ~mfpLaunchAPPController() = default;
    // Hands the files over one per tick and then calls `selector` (the
    // target's completion selector). Until it lands it ends at once.
    virtual void mStartFromPushScan(std::function<void()> selector,
        const std::vector<platform::FSSpec>& /*srcFSSpecBuf*/, int /*numFiles*/, const platform::ApplInfo& /*applInfo*/,
        int /*appControlType*/)
    {
        if (selector)
            selector();
    }
};

class MFPPrintManager {
public:
    virtual ~MFPPrintManager() = default;
    virtual void setLightPath(int /*lightPath*/) { }
    // The print dialog; `onClose` is what its closing sends (the run's end).
    virtual void openPanelWithFiles(
        const QStringList& /*paths*/, bool /*photo*/, QWidget* /*parent*/, std::function<void()> onClose)
    {
        if (onClose)
            onClose();
    }
    virtual void printFiles(const QStringList& /*paths*/, bool /*showPanel*/, float /*scale*/) { }
    virtual void endDialog() { }
};

} // namespace scanning::action
