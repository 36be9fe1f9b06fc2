/*
 * Computes one centred frame for two stacked buttons.
 */
#include "pdfedit/print/MFPPrintDialogLayout.h"

#include <algorithm>

namespace pdfedit {

QRect PrintSettingsButtonFrame(int panelWidth, QSize pageSetupFit, QSize printSettingFit, QRect setting)
{
    const QSize wider = pageSetupFit.width() > printSettingFit.width() ? pageSetupFit : printSettingFit;
    const int width = std::max(wider.width(), 130);
    // Widths 120 and 150 in a 540 panel give x = 270 - 75 = 195.
    return {panelWidth / 2 - width / 2, setting.y(), width, wider.height()};
}

} // namespace pdfedit
