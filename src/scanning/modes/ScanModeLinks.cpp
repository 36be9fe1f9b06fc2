#include "scanning/modes/ScanModeLinks.h"

#include "core/alerts/Alerts.h"
#include "platform/foundation/StringTable.h"

namespace scanning::modes {

ScanModeLinks& ScanModeLinks::shared()
{
    static ScanModeLinks links;
    return links;
}

void ShowLinkedAlert(int level, const QString& key)
{
    if (const auto& alert = ScanModeLinks::shared().alert)
        alert(level, key);
    else
        core::mfp_Alert_StdOkAlert_ResStr(core::AlertLevel(level), key);
}

void ShowLinkedGuideText(const QString& key)
{
    if (const auto& show = ScanModeLinks::shared().setGuideText)
        show(key == QLatin1String(" ") ? key : platform::LocalizedString(key));
}

} // namespace scanning::modes
