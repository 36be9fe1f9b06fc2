#include "pdfedit/PdfEditServices.h"

namespace pdfedit {

namespace {

MFPPDFEditWindow* s_pdfEditWindow = nullptr;

} // namespace

MFPPDFEditWindow* MFPPDFEditWindow::sharedPDFEditWindow()
{
    return s_pdfEditWindow;
}

void MFPPDFEditWindow::install(MFPPDFEditWindow* window)
{
    s_pdfEditWindow = window;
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
