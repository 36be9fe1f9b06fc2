#include "pdfedit/PdfEditServices.h"

#include "platform/foundation/NotificationCenter.h"

#include <QTimer>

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

MendoraControler& MendoraControler::sharedMendoraControler()
{
    static MendoraControler controller;
    return controller;
}

void MendoraControler::mendoraAction(bool /*taskButton*/)
{
    if (m_running)
        return;
    m_running = true;
    QTimer::singleShot(0, [this] {
        m_running = false;
        platform::NotificationCenter::defaultCenter().post(QStringLiteral("MFPMendoraClose"));
    });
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
