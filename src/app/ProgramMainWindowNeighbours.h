#pragma once

#include "core/alerts/MainWindowNeighbours.h"

namespace core {

class AppDelegateBridge;
class ProgramTaskSettings;

// The main-menu windows' neighbours as the program has them: the browser,
// the PDF editor and the one-click settings windows, the bridge's quit rules
// and the state record's choice of window.
class ProgramMainWindowNeighbours final : public MainWindowNeighbours {
public:
    ProgramMainWindowNeighbours(AppDelegateBridge& bridge, const ProgramTaskSettings& taskSettings);

    QWidget* browserWindow() override;
    QWidget* pdfEditWindow() override;
    QWidget* oneClickSettingsWindow() override;
    bool applicationCanQuit() override;
    bool isSimpleMode() override;
    void setSimpleMode(bool simple) override;

private:
    AppDelegateBridge& m_bridge;
    const ProgramTaskSettings& m_taskSettings;
};

} // namespace core
