/*
 * Passes the scan actions' launch calls straight on to the launch controller and keeps no state of
 * its own; the callbacks are moved, so after a call they are the controller's to hold.
 */
#include "app/ProgramLaunchLink.h"

#include "pictureview/handoff/mfpLaunchAPPController.h"

namespace core {

void ProgramLaunchLink::mStartFromPushScan(std::function<void()> selector,
    const std::vector<platform::FSSpec>& srcFSSpecBuf, int numFiles, const platform::ApplInfo& applInfo,
    int appControlType)
{
    m_controller.mStartFromPushScan(std::move(selector), srcFSSpecBuf, numFiles, applInfo, appControlType);
}

void ProgramLaunchLink::setFolderShower(std::function<void(const QString& folder)> show)
{
    m_controller.setFolderShower(std::move(show));
}

void ProgramLaunchLink::setSavedFolder(std::function<QString()> folder)
{
    m_controller.setSavedFolder(std::move(folder));
}

} // namespace core
