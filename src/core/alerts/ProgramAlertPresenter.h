#pragma once

#include "platform/foundation/AlertPresenter.h"

#include <memory>

namespace core {

// Shows alerts in the program's own windows: the warning window for level 0
// of the one-button alerts, standard alerts with the icon of their level
// (0 stop, 1 note, 2 caution, 3 plain) and sheets on their window (0 critical,
// 1 and 3 informational, 2 plain). Button titles come from `customButtons`
// when given, the affirmative one first. Messages are shown as plain text.
class ProgramAlertPresenter final : public platform::AlertPresenter {
public:
    int present(const platform::AlertRequest& request) override;
};

// Ends the alerts on screen as if cancelled (they answer 0) and answers every
// later one at once the same way, without showing it: a copy asked to end
// before it runs waits on nobody. ResumeAlerts shows them again.
void DismissAlerts();
void ResumeAlerts();

// The presenter the alert functions use: the one installed with
// platform::SetAlertPresenter, except that the stock Qt presenter gives way
// to the program's own windows.
std::shared_ptr<platform::AlertPresenter> AlertPresenterInUse();

// Brings this program to the front: its modal or active window, else the
// first visible one.
void Active_Process();

} // namespace core
