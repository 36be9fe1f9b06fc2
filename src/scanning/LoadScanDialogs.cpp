#include "scanning/LoadScanDialogs.h"

#include "scanning/ADFDirectionDlog.h"
#include "scanning/ScanDlog.h"
#include "scanning/ScanDlogADF.h"
#include "scanning/ScanDlogFILM.h"
#include "scanning/ScanPanels.h"
#include "scanning/ScanSizeDlog.h"

namespace scanning {

void LoadScanDialogs(QObject* owner)
{
    MakeScanDlogPanel(*new mfpScanDlogDelegate(owner));
    MakeScanDlogADFPanel(*new mfpScanDlog_ADFDelegate(owner));
    MakeScanDlogFILMPanel(*new mfpScanDlog_FILMDelegate(owner));
    MakeScanSizeDlogPanel(*new mfpScanSizeDlogDelegate(owner));
    MakeADFDirectionDlogPanel(*new mfpScanADFDirectionDlogDelegate(owner));
    MakeADFDuplexDlogPanel(*new mfpScanADFDuplexDlogDelegate(owner));
}

} // namespace scanning
