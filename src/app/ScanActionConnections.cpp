#include "app/ScanActionConnections.h"

#include "app/ProgramScanActionHost.h"
#include "core/settings/MFPGlobal.h"
#include "dialogs/mfpMailSendDlogDelegate.h"
#include "dialogs/mfpSavePCDlog.h"
#include "pictureview/mfpPicViewManage.h"
#include "scanning/ADFDirectionDlog.h"
#include "scanning/action/ScanActionNeighbours.h"

namespace core {

void ConnectScanAction()
{
    // Looked up when a run starts: the dialogs live in their slots of the state record.
    scanning::action::SetProgramNeighbours([] {
        scanning::action::ScanActionNeighbours program;
        program.duplexGuide = qobject_cast<scanning::mfpScanADFDuplexDlogDelegate*>(gMFPGlobal.sharedScanADFDuplexDlog);
        program.saveDialog = dialogs::mfpSavePCDlog::shared();
        program.mailDialog = dialogs::mfpMailSendDlogDelegate::shared();
        program.saveEngine = &pictureview::mfpPicViewManage::shared().saveEngine();
        static scanning::action::ProgramScanActionHost host;
        program.host = &host;
        return program;
    });
}

void DisconnectScanAction()
{
    scanning::action::SetProgramNeighbours(nullptr);
}

} // namespace core
