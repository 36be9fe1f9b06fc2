#include "pdfedit/PdfEditServices.h"

namespace pdfedit {

MFPPDFEditWindow& MFPPDFEditWindow::sharedPDFEditWindow()
{
    static MFPPDFEditWindow window;
    return window;
}

namespace {

CorrectionRunService* s_correctionRun = nullptr;

} // namespace

CorrectionRunService* CorrectionRunService::installed()
{
    return s_correctionRun;
}

void CorrectionRunService::install(CorrectionRunService* service)
{
    s_correctionRun = service;
}

namespace {

MFPPrintManager* s_printManager = nullptr;

} // namespace

MFPPrintManager& MFPPrintManager::sharedManager()
{
    static MFPPrintManager placeholder;
    return s_printManager ? *s_printManager : placeholder;
}

void MFPPrintManager::install(MFPPrintManager* manager)
{
    s_printManager = manager;
}

} // namespace pdfedit
