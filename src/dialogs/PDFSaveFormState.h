#pragma once

#include "platform/foundation/StringTable.h"
#include "uikit/PanelControls.h"

#include <QString>

namespace dialogs {

// What the PDF save dialogs' panels show above anything of their own: the
// kind, the two name fields (one shown at a time), the destination and
// today's subfolder. The save-as-PDF dialog and the PDF editor's save dialog
// keep one each.
struct PDFSaveFormState {
    PDFSaveFormState()
        : title(platform::LocalizedString(QStringLiteral("IDS_SAVEPDF_MSG_1")))
        , headInfo(platform::LocalizedString(QStringLiteral("IDS_SAVEPDF_MSG_2")))
    {
        pdfButton.toolTip = platform::LocalizedString(QStringLiteral("IDS_KEEP2_MSG_6"));
    }

    QString title;
    QString headInfo;
    uikit::PopupState kindPop;
    QString sigName; // the name stem (one PDF per picture)
    QString fileName; // the file name (one PDF of every page)
    bool fileNameShown = true;
    QString destPath; // the destination text, also its tool tip
    uikit::CheckControl todayBox;
    uikit::OptionButtonState pdfButton;
};

} // namespace dialogs
