/*
 * Gives the scan actions an interface to the launch controller, which they reach through the base
 * class without knowing its type. The link adds no behaviour and forwards what it is given.
 */
#pragma once

#include "scanning/action/LaunchAndPrint.h"

namespace core {

class mfpLaunchAPPController;

// The program's launch controller as the scan actions reach it.
class ProgramLaunchLink final : public scanning::action::LaunchAPPLink {
public:
    explicit ProgramLaunchLink(mfpLaunchAPPController& controller)
        : m_controller(controller)
    {
    }

    void mStartFromPushScan(std::function<void()> selector, const std::vector<platform::FSSpec>& srcFSSpecBuf,
        int numFiles, const platform::ApplInfo& applInfo, int appControlType) override;
    void setFolderShower(std::function<void(const QString& folder)> show) override;
    void setSavedFolder(std::function<QString()> folder) override;

private:
    // Held by reference and not owned, so the controller has to outlive this link.
    mfpLaunchAPPController& m_controller;
};

} // namespace core
