#pragma once

#include "platform/foundation/AlertPresenter.h"

namespace core {

// Answers the alerts of a copy nobody watches (one without a display, or one
// a push scan started): each alert becomes one line on the log and is
// answered at once, OK for a message and "no" for a question.
class UnattendedAlertPresenter final : public platform::AlertPresenter {
public:
    int present(const platform::AlertRequest& request) override;
};

// Whether this copy shows its windows on a display a user can answer from.
bool HasDisplayForAlerts();

} // namespace core
