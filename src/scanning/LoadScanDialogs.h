#pragma once

class QObject;

namespace scanning {

// Creates the scan dialogs with their panels and registers each in its slot
// of the state record (sharedScanDlog, sharedScanDlogADF, sharedScanDlogFILM,
// sharedScanSizeDlog, sharedScanADFDirectionDlog, sharedScanADFDuplexDlog).
// They live as long as `owner`. Done once at start-up.
void LoadScanDialogs(QObject* owner);

} // namespace scanning
