#pragma once

namespace uikit {
class PanelBuilder;
} // namespace uikit

namespace scanning {

class ScanSettingsDlogBase;
class mfpScanDlogDelegate;
class mfpScanDlog_ADFDelegate;
class mfpScanDlog_FILMDelegate;
class mfpScanSizeDlogDelegate;
class mfpScanADFDirectionDlogDelegate;
class mfpScanADFDuplexDlogDelegate;

// The panels of the scan dialogs; each becomes its dialog's modal panel and
// lives as long as the dialog.
uikit::PanelBuilder* MakeScanDlogPanel(mfpScanDlogDelegate& dialog);
uikit::PanelBuilder* MakeScanDlogADFPanel(mfpScanDlog_ADFDelegate& dialog);
uikit::PanelBuilder* MakeScanDlogFILMPanel(mfpScanDlog_FILMDelegate& dialog);
uikit::PanelBuilder* MakeScanSizeDlogPanel(mfpScanSizeDlogDelegate& dialog);
uikit::PanelBuilder* MakeADFDirectionDlogPanel(mfpScanADFDirectionDlogDelegate& dialog);
uikit::PanelBuilder* MakeADFDuplexDlogPanel(mfpScanADFDuplexDlogDelegate& dialog);

// The controls the flatbed and feeder dialogs share (also their one-click
// details panels), in panel order, from the resolution on.
void AddScanCorrections(uikit::PanelBuilder* panel, ScanSettingsDlogBase& dialog);

} // namespace scanning
