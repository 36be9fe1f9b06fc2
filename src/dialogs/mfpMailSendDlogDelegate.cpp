/*
 * Drives the mail dialog for scanned pictures. One of the two init methods fills the controls,
 * either from stored preferences or from the caller's values, and both pass through
 * mAct_FileKindPop so that the buttons and size controls fit the selected kind. The pop-up can
 * leave kinds out, so m_itemKinds translates between item positions and file kinds. ok() runs the
 * checks, stores the results in the fields that the getters read, and ends the modal run.
 */
#include "dialogs/mfpMailSendDlogDelegate.h"

#include "core/settings/MFPGlobal.h"
#include "dialogs/Panels.h"
#include "dialogs/SaveRules.h"
#include "dialogs/SizeCheckServices.h"
#include "platform/foundation/StringTable.h"
#include "platform/fundora/Strings.h"

namespace dialogs {

mfpMailSendDlogDelegate::mfpMailSendDlogDelegate(QObject* parent)
    : MailDialogBase(&core::MFPGlobal::sharedMailSendDlog, parent)
{
    pdfButton.toolTip = platform::LocalizedString(QStringLiteral("IDS_KEEP2_MSG_6"));
}

mfpMailSendDlogDelegate* mfpMailSendDlogDelegate::shared()
{
    return sharedIn<mfpMailSendDlogDelegate>(&core::MFPGlobal::sharedMailSendDlog);
}

std::unique_ptr<DialogHost> mfpMailSendDlogDelegate::makePanel()
{
    return MakeMailSendPanel(*this);
}

// Rebuilds the pop-up and m_itemKinds in step, so that position i means the same kind in both.
// With noJpeg set and noMultiPDF clear the items are kKindPDF and kKindMultiPDF, the table is {3,
// 4}, and item 1 is kind 4.
void mfpMailSendDlogDelegate::fillKindPop(bool noMultiPDF, bool noJpeg)
{
    mNoMultiPDF = noMultiPDF;
    mNoJpeg = noJpeg;
    kindPop = uikit::PopupState {};
    m_itemKinds.clear();
    for (const int kind : {int(kKindJPEG), int(kKindPDF), int(kKindMultiPDF)}) {
        if ((kind == kKindJPEG && noJpeg) || (kind == kKindMultiPDF && noMultiPDF))
            continue;
        kindPop.add(platform::LocalizedString(SaveFileKindItemKey(kind)));
        m_itemKinds.push_back(kind);
    }
}

int mfpMailSendDlogDelegate::itemOfKind(int kind) const
{
    for (std::size_t i = 0; i < m_itemKinds.size(); ++i) {
        if (m_itemKinds[i] == kind)
            return int(i);
    }
    return -1;
}

int mfpMailSendDlogDelegate::mCurrentFilePopKindIdx2FileKind() const
{
    const int index = kindPop.selected;
    // No selection, or a position beyond the table, counts as kKindPDF, which is the one kind
    // fillKindPop never leaves out.
    return index >= 0 && index < int(m_itemKinds.size()) ? m_itemKinds[std::size_t(index)] : kKindPDF;
}

// The unnamed parameters are ignored: size and mailer come from the stored preferences and the
// folder from takeAutoSaveFolder.
void mfpMailSendDlogDelegate::mInitDlog(const QString& name, const QString& /*destDir*/, int /*fileKind*/,
    bool noMultiPDF, bool noJpeg, int /*fileSize*/, bool /*saveTo*/, int /*changeFileSize*/, char searchablePDF,
    int pdfRegCode, pictureview::PicGridModel* view, const QString& titleName)
{
    controls.title = titleName;
    mContentView = view;
    mSearchablePDF = searchablePDF;
    mPDFRegCode = pdfRegCode;
    const MailPrefs prefs = storedMailPrefs();

    controls.name = nameStem(name);

    fillKindPop(noMultiPDF, noJpeg);
    // JPEG first when offered, else the multi-page PDF, else the one PDF.
    kindPop.selected = !noJpeg ? 0 : (!noMultiPDF ? itemOfKind(kKindMultiPDF) : 0);

    // Must be set before mAct_FileKindPop below, which reads it to decide whether the size pop-up
    // is enabled.
    mChangeFileSize = prefs.changeFileSize;
    controls.changeSizeBox.on = prefs.changeFileSize == 1;
    controls.sizePop.selected = checkedSizeIndex(prefs.fileSize);
    mAct_FileKindPop();
    takeAutoSaveFolder();
    buildMailPopup(prefs.mailer);
    refresh();
}

void mfpMailSendDlogDelegate::mInitDlogForPushScan(const QString& name, const QString& destDir, int fileKind,
    bool noMultiPDF, int fileSize, int mailer, bool /*saveTo*/, int changeFileSize, char searchablePDF, int pdfRegCode,
    pictureview::PicGridModel* view, const QString& titleName, bool noJpeg)
{
    controls.title = titleName;
    mContentView = view;
    mSearchablePDF = searchablePDF;
    mPDFRegCode = pdfRegCode;
    mChangeFileSize = changeFileSize;
    mFileKind = fileKind;
    mFileSize = fileSize;
    // Unlike mInitDlog, this keeps the sequence part of the name; only the 255-byte string limit
    // applies.
    controls.name = PStrRoundTrip(name);

    fillKindPop(noMultiPDF, noJpeg);
    // A multi-page request falls back to the single PDF when that kind is not offered. Any other
    // kind, JPEG included, selects the first item, which is kKindPDF when noJpeg is set.
    if (fileKind == kKindPDF)
        kindPop.selected = itemOfKind(kKindPDF);
    else if (fileKind == kKindMultiPDF)
        kindPop.selected = noMultiPDF ? itemOfKind(kKindPDF) : itemOfKind(kKindMultiPDF);
    else
        kindPop.selected = 0;

    controls.changeSizeBox.on = mChangeFileSize == 1;
    controls.sizePop.selected = checkedSizeIndex(mFileSize);
    mAct_FileKindPop();
    setDestDir(destDir);
    buildMailPopup(mailer);
    refresh();
}

// Takes the kind from the pop-up and overwrites mFileKind, so the selection has to be made before
// this is called. The JPEG and PDF buttons swap places, and the size pop-up is enabled only for
// JPEG with the reduction switched on.
void mfpMailSendDlogDelegate::mAct_FileKindPop()
{
    mFileKind = mCurrentFilePopKindIdx2FileKind();
    const bool jpeg = mFileKind == kKindJPEG;
    if (jpeg) {
        pdfButton.hide();
        controls.jpegButton.show();
    } else {
        pdfButton.show();
        controls.jpegButton.hide();
    }
    pdfButton.enabled = !jpeg;
    controls.jpegButton.enabled = jpeg;
    controls.changeSizeBox.enabled = jpeg;
    const bool sizeOn = jpeg && mChangeFileSize == 1;
    controls.sizePop.enabled = sizeOn;
    controls.sizeTitleBlack = sizeOn;
    pdfButton.toolTip = platform::LocalizedString(QStringLiteral("IDS_KEEP2_MSG_6"));
    controls.jpegButton.toolTip = platform::LocalizedString(QStringLiteral("IDS_KEEP2_MSG_7"));
    refresh();
}

void mfpMailSendDlogDelegate::mAct_ChangeFileSize()
{
    mChangeFileSize = controls.changeSizeBox.on ? 1 : 0;
    controls.sizePop.enabled = controls.changeSizeBox.on;
    controls.sizeTitleBlack = controls.changeSizeBox.on;
    refresh();
}

// The checks run in a fixed order, and the first to fail returns with the panel still running and
// the kind, size and mailer not yet stored.
void mfpMailSendDlogDelegate::ok()
{
    if (!checkFolders())
        return;
    const int kind = mCurrentFilePopKindIdx2FileKind();
    // Only the two PDF kinds are measured, and only when a picture grid was given. This dialog has
    // no use for the two output flags, so it passes null.
    if (IsPdfKind(kind) && mContentView && !mValidateImageSize(mContentView, kind, panel(), nullptr, nullptr))
        return;
    if (!checkDestinationText() || !checkName())
        return;
    mFileKind = kind;
    if (kind == kKindJPEG) {
        mChangeFileSize = controls.changeSizeBox.on ? 1 : 0;
        mFileSize = controls.sizePop.selected;
    } else {
        // For PDF kinds, -1 in both fields says that no size reduction applies, as distinct from
        // 0, a JPEG with the box off.
        mChangeFileSize = -1;
        mFileSize = -1;
    }
    mMailAppl = selectedMailer();
    host().stopModal(1);
}

} // namespace dialogs
