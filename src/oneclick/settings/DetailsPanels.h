#pragma once

namespace uikit {
class PanelBuilder;
}

namespace oneclick {

class OneclickScanDlogDelegate;
class OneclickScanDlogDelegate_ADF;

// The panels of the two details dialogs; each lives as long as its dialog.
uikit::PanelBuilder* MakeOneclickScanDlogPanel(OneclickScanDlogDelegate& dialog);
uikit::PanelBuilder* MakeOneclickScanDlogADFPanel(OneclickScanDlogDelegate_ADF& dialog);

} // namespace oneclick
