#include "pdfedit/PdfEditServices.h"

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

} // namespace pdfedit
