/*
 * Each delegate is built before the panel that is made for it, and none is kept in a variable
 * here: `owner` is passed as the parent, and the flatbed and feeder constructors register
 * themselves.
 */
#include "scanning/LoadScanDialogs.h"

#include "scanning/ADFDirectionDlog.h"
#include "scanning/ScanDlog.h"
#include "scanning/ScanDlogADF.h"
#include "scanning/ScanDlogFILM.h"
#include "scanning/ScanPanels.h"
#include "scanning/ScanSizeDlog.h"

namespace scanning {

void LoadScanDialogs(QObject* owner, mfpScanADFDirectionDlogDelegate& direction)
{
    MakeScanDlogPanel(*new mfpScanDlogDelegate(owner));
    MakeScanDlogADFPanel(*new mfpScanDlog_ADFDelegate(direction, owner));
    MakeScanDlogFILMPanel(*new mfpScanDlog_FILMDelegate(owner));
    MakeScanSizeDlogPanel(*new mfpScanSizeDlogDelegate(owner));
    MakeADFDirectionDlogPanel(direction);
    MakeADFDuplexDlogPanel(*new mfpScanADFDuplexDlogDelegate(owner));
}

} // namespace scanning
