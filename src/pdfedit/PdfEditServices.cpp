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

PrintPanelService* s_printPanelService = nullptr;

} // namespace

PrintPanelService* PrintPanelService::shared()
{
    return s_printPanelService;
}

void PrintPanelService::install(PrintPanelService* service)
{
    s_printPanelService = service;
}

} // namespace pdfedit
