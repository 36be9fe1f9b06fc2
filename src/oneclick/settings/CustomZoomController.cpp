/*
 * Decides whether the custom zoom panel may close, correcting the field and alerting the user when
 * the entry is refused.
 */
#include "oneclick/settings/CustomZoomController.h"

#include "core/alerts/Alerts.h"
#include "oneclick/SavePaneRules.h"
#include "platform/foundation/StringTable.h"

namespace oneclick::settings {

bool CustomZoomController::ok(QWidget* panel)
{
    const ZoomFieldCheck check = CheckCustomZoomField(m_field);
    if (check.accepted)
        return true;
    // The field is corrected before the alert, so a second OK finds the limit there instead of the
    // refused entry.
    m_field = QString::number(check.value);
    const QString text = platform::LocalizedString("IDS_ERROR8_MSG_4")
                             .arg(QString::number(kMinCustomZoom), QString::number(kMaxCustomZoom));
    core::mfp_Alert_StdOkAlert_NSStr(2, text, {}, panel);
    return false;
}

} // namespace oneclick::settings
