#pragma once

#include <QRect>
#include <QSize>

namespace pdfedit {

// The page-setup and print-settings buttons share one width: the wider of
// the two fitted titles (the print-settings button's on a tie), at least 130;
// both are centred in the panel. `setting` keeps its own vertical place.
QRect PrintSettingsButtonFrame(int panelWidth, QSize pageSetupFit, QSize printSettingFit, QRect setting);

} // namespace pdfedit
