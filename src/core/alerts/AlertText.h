#pragma once

#include <QString>

namespace core {

// Button titles of the alerts and panels, as message keys.
inline constexpr const char* kOkTitleKey = "IDS_READ1_MSG_41";
inline constexpr const char* kCancelTitleKey = "IDS_READ1_MSG_42";
inline constexpr const char* kYesTitleKey = "STR_ALERT_YES";
inline constexpr const char* kNoTitleKey = "STR_ALERT_NO";

// The text an alert shows for a message key: its localised text, or the key
// itself when the string tables have none, so that a missing text still says
// which message was meant.
QString AlertText(const QString& key);

} // namespace core
