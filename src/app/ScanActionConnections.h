#pragma once

#include "oneclick/OneClick.h"

#include "oneclick/OneClick.h"

#include <memory>
#include <optional>

class QWidget;

namespace oneclick {
class SFSContinueScan;
namespace settings {
class TaskSettingsDialog;
} // namespace settings
} // namespace oneclick

namespace core {

class AppDelegateBridge;

// A scan action started in the running program reaches the program's shared
// turn-over guide, save and mail dialogs, the picture-view manager's save
// engine, the task settings dialog and the print manager, which also serves
// the picture view's photo print. Made once the dialogs and the manager
// exist; undone at the end.
void ConnectScanAction();
void DisconnectScanAction();

// The task settings dialog of the running program over the current
// printer's task records, linked to the main menu, the device-button event,
// the print manager and, while it lives, to scan actions; beside it the
// older one-click preferences dialog and the continue sheet. They are made
// when first needed, not before the first window.
class ProgramTaskSettings final : public oneclick::TaskSettingsLink {
public:
    explicit ProgramTaskSettings(AppDelegateBridge& bridge);
    ~ProgramTaskSettings() override;
    ProgramTaskSettings(const ProgramTaskSettings&) = delete;
    ProgramTaskSettings& operator=(const ProgramTaskSettings&) = delete;

    oneclick::TaskSettingsLink& link() { return *this; }
    // The older one-click preferences dialog, which also writes the task buttons' tool tips.
    oneclick::LegacyOneClickLink& legacyLink();
    oneclick::SFSContinueScan& continueSheet();
    // Made at the first call (which is why a const call may make it).
    oneclick::settings::TaskSettingsDialog& dialog() const;
    // The dialog's window; none before the dialog has been needed.
    QWidget* windowIfMade() const;

    bool initDialog(int oneClickButtonCode) override;
    void scanButton() override;
    bool isKXButton() const override;
    bool isPDF() const override;
    bool isVisible() const override;
    void setImmediateScanChk(bool on) override;
    void setPDFTabSelection(int panelEvent) override;

private:
    struct Parts;
    AppDelegateBridge& m_bridge;
    mutable std::unique_ptr<Parts> m_parts;
    std::optional<bool> m_immediateScan; // set before the dialog was made
};

} // namespace core
