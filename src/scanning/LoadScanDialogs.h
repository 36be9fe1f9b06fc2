#pragma once

class QObject;

namespace scanning {

class mfpScanADFDirectionDlogDelegate;

// Creates the scan dialogs with their panels and registers each in its slot
// of the state record (sharedScanDlog, sharedScanDlogADF, sharedScanDlogFILM,
// sharedScanSizeDlog, sharedScanADFDuplexDlog). The feeder dialog opens
// `direction`, whose panel is made here too. They live as long as `owner`.
// Done once at start-up.
void LoadScanDialogs(QObject* owner, mfpScanADFDirectionDlogDelegate& direction);

} // namespace scanning
