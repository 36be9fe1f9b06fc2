#pragma once

#include <memory>

namespace oneclick {
class LegacyOneClickLink;
class TaskSettingsLink;
namespace settings {
class TaskSettingsDialog;
}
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
// older one-click preferences dialog.
class ProgramTaskSettings {
public:
    explicit ProgramTaskSettings(AppDelegateBridge& bridge);
    ~ProgramTaskSettings();
    ProgramTaskSettings(const ProgramTaskSettings&) = delete;
    ProgramTaskSettings& operator=(const ProgramTaskSettings&) = delete;

    oneclick::TaskSettingsLink& link();
    // The older one-click preferences dialog, which also writes the task buttons' tool tips.
    oneclick::LegacyOneClickLink& legacyLink();
    oneclick::settings::TaskSettingsDialog& dialog();

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

} // namespace core
