#include "app/ScanActionConnections.h"

#include "app/ProgramScanActionHost.h"
#include "core/settings/MFPGlobal.h"
#include "dialogs/mfpMailSendDlogDelegate.h"
#include "dialogs/mfpSavePCDlog.h"
#include "pdfedit/print/MFPPrintManager.h"
#include "pictureview/mfpPicViewManage.h"
#include "scanning/ADFDirectionDlog.h"
#include "scanning/action/ScanActionNeighbours.h"

#include <QPrinterInfo>
#include <memory>

namespace core {

namespace {

std::unique_ptr<pdfedit::MFPPrintManager> gPrintManager;

} // namespace

void ConnectScanAction()
{
    // One print manager behind photo print and the print and copy steps.
    gPrintManager = std::make_unique<pdfedit::MFPPrintManager>([] { return !QPrinterInfo::defaultPrinter().isNull(); });
    pdfedit::PrintPanelService::install(gPrintManager.get());
    // Looked up when a run starts: the dialogs live in their slots of the state record.
    scanning::action::SetProgramNeighbours([] {
        scanning::action::ScanActionNeighbours program;
        program.duplexGuide = qobject_cast<scanning::mfpScanADFDuplexDlogDelegate*>(gMFPGlobal.sharedScanADFDuplexDlog);
        program.saveDialog = dialogs::mfpSavePCDlog::shared();
        program.mailDialog = dialogs::mfpMailSendDlogDelegate::shared();
        program.saveEngine = &pictureview::mfpPicViewManage::shared().saveEngine();
        static scanning::action::ProgramScanActionHost host;
        program.host = &host;
        program.printManager = gPrintManager.get();
        return program;
    });
}

void DisconnectScanAction()
{
    scanning::action::SetProgramNeighbours(nullptr);
    pdfedit::PrintPanelService::install(nullptr);
    gPrintManager.reset();
}

} // namespace core
