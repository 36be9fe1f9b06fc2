#include "pdfedit/PdfEditServices.h"

#include "platform/foundation/NotificationCenter.h"

#include <QTimer>

namespace pdfedit {

MFPPDFEditWindow& MFPPDFEditWindow::sharedPDFEditWindow()
{
    static MFPPDFEditWindow window;
    return window;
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
