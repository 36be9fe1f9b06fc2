#pragma once

#include "pictureview/handoff/mfpLaunchAPPController.h"
#include "platform/classic/FileRef.h"
#include "platform/kickora/Kickora.h"

#include <QStringList>
#include <functional>
#include <vector>

class QWidget;

namespace scanning::action {

// The launch controller as a scan action sees it: the program's own (made by
// the launch sequence) unless a run is given another. Without one the
// hand-off ends at once.
class mfpLaunchAPPController {
public:
    virtual ~mfpLaunchAPPController() = default;
    // Hands the files over one per tick and then calls `selector` (the
    // target's completion selector).
    virtual void mStartFromPushScan(std::function<void()> selector, const std::vector<platform::FSSpec>& srcFSSpecBuf,
        int numFiles, const platform::ApplInfo& applInfo, int appControlType)
    {
        if (core::mfpLaunchAPPController* controller = core::mfpLaunchAPPController::shared()) {
            controller->mStartFromPushScan(std::move(selector), srcFSSpecBuf, numFiles, applInfo, appControlType);
            return;
        }
        if (selector)
            selector();
    }
};

// Placeholder awaiting the printing subsystem (the print manager).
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
