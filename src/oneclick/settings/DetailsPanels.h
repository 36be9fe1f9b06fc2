#pragma once

namespace scanning {
class PanelBuilder;
}

namespace oneclick {

class OneclickScanDlogDelegate;
class OneclickScanDlogDelegate_ADF;

// The panels of the two details dialogs; each lives as long as its dialog.
scanning::PanelBuilder* MakeOneclickScanDlogPanel(OneclickScanDlogDelegate& dialog);
scanning::PanelBuilder* MakeOneclickScanDlogADFPanel(OneclickScanDlogDelegate_ADF& dialog);

} // namespace oneclick
