/*
 * Decides whether files may join the editor's page list and tells the user why not. checkFiles()
 * turns the refusal found by firstAddRefusal() into an alert; that one tests each file and then
 * leaves the total to checkValidPageNum(). Nothing is changed here, so callers pass in the number
 * of pages already held.
 */
#include "pdfedit/window/PageChecks.h"

#include "core/alerts/Alerts.h"
#include "pdfedit/grid/QECImagePage.h"
#include "platform/foliamend/FoliaUtility.h"
#include "platform/foundation/StringTable.h"
#include "platform/fundora/FileUtil.h"
#include "platform/ingesta/CIngesta.h"
#include "platform/ingesta/pdf/CPDFImport.h"

namespace pdfedit {

int pageCountForLimit(const QString& path)
{
    return QECImagePage::isPDFPath(path) ? platform::FoliaUtility::numOfPagesFromPDFFile(path) : 1;
}

bool checkValidPageNum(const QStringList& files, int already)
{
    int total = already;
    for (const QString& path : files) {
        total += pageCountForLimit(path);
        // Exactly 99 passes: 95 pages plus a four-page PDF fit, one more picture makes 100 and
        // fails. Stopping here spares counting the remaining files.
        if (total > kMaxEditPages)
            return false;
    }
    return true;
}

AddRefusal firstAddRefusal(const QStringList& files, int already)
{
    for (const QString& path : files) {
        platform::FSSpec file;
        if (platform::mfp_File_MakeFSSpecFromPathNSStr(path, file) != platform::noErr)
            return AddRefusal::NoFileReference;
        if (QECImagePage::isPDFPath(path) && !platform::CPDFImport::PDFQueryOriginal(file))
            return AddRefusal::ForeignPDF;
        platform::PixelRect rect;
        // Either side alone can refuse, and 10500 itself passes. A file whose size cannot be read
        // is not refused by this rule.
        if (platform::CIngesta::GetFileInfoFromFSSpec(file, &rect, nullptr, nullptr) == platform::noErr &&
            (rect.width() > kMaxPagePixels || rect.height() > kMaxPagePixels))
            return AddRefusal::TooLarge;
    }
    // Counted last, so a broken file rule is reported even when the limit is passed too.
    return checkValidPageNum(files, already) ? AddRefusal::None : AddRefusal::TooManyPages;
}

bool checkFiles(const QStringList& files, int already, QWidget* window)
{
    switch (firstAddRefusal(files, already)) {
    case AddRefusal::None: return true;
    case AddRefusal::NoFileReference:
        core::mfp_Alert_StdOkAlert_NSStr(0, platform::LocalizedString("IDS_ERROR8_MSG_1"));
        return false;
    case AddRefusal::ForeignPDF:
        core::mfp_Alert_StdOkAlert_NSStr(2, platform::LocalizedString("IDS_SAVEPDF_MSG_26"), {}, window);
        return false;
    case AddRefusal::TooLarge:
        core::mfp_Alert_StdOkAlert_NSStr(2, platform::LocalizedString("IDS_ERROR4_MSG_4"), {}, window);
        return false;
    case AddRefusal::TooManyPages:
        core::mfp_Alert_StdOkAlert_NSStr(0, platform::LocalizedString("IDS_ERROR9_MSG_11"));
        return false;
    }
    // Each listed refusal returns above; any other value counts as a refusal.
    return false;
}

} // namespace pdfedit
