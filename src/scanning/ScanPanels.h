#pragma once

namespace scanning {

class PanelBuilder;
class mfpScanDlogDelegate;
class mfpScanDlog_ADFDelegate;
class mfpScanDlog_FILMDelegate;
class mfpScanSizeDlogDelegate;
class mfpScanADFDirectionDlogDelegate;
class mfpScanADFDuplexDlogDelegate;

// The panels of the scan dialogs; each becomes its dialog's modal panel and
// lives as long as the dialog.
PanelBuilder* MakeScanDlogPanel(mfpScanDlogDelegate& dialog);
PanelBuilder* MakeScanDlogADFPanel(mfpScanDlog_ADFDelegate& dialog);
PanelBuilder* MakeScanDlogFILMPanel(mfpScanDlog_FILMDelegate& dialog);
PanelBuilder* MakeScanSizeDlogPanel(mfpScanSizeDlogDelegate& dialog);
PanelBuilder* MakeADFDirectionDlogPanel(mfpScanADFDirectionDlogDelegate& dialog);
PanelBuilder* MakeADFDuplexDlogPanel(mfpScanADFDuplexDlogDelegate& dialog);

} // namespace scanning
