/*
 * Hands callers the installed editor; it creates none itself.
 */
#include "pdfedit/PdfEditServices.h"

namespace pdfedit {

MFPPDFEditWindow* MFPPDFEditWindow::sharedPDFEditWindow()
{
    return installed();
}

} // namespace pdfedit
