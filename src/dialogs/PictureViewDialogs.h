#pragma once

#include "dialogs/mfpMailSendNonJPEGDlogDelegate.h"
#include "dialogs/mfpSavePCDlog_MEM.h"
#include "dialogs/mfpSavePDFDlog.h"

namespace dialogs {

// The dialogs only the picture view asks: saving memory-card pictures,
// mailing pictures that already are files, and saving as PDF. Made once
// where the program is assembled and handed to the picture view's save and
// mail steps.
struct PictureViewDialogs {
    mfpSavePCDlog_MEM saveCard;
    mfpMailSendNonJPEGDlogDelegate otherMail;
    mfpSavePDFDlog savePDF;
};

} // namespace dialogs
