// The picture-view manager's image correction: which pictures can be
// corrected, handing them to the correction controller, and taking a
// corrected file into the lists.
#include "core/alerts/Alerts.h"
#include "core/settings/MFPGlobal.h"
#include "pdfedit/PdfEditServices.h"
#include "pictureview/AppServices.h"
#include "pictureview/BrowserServices.h"
#include "pictureview/DetailModeController.h"
#include "pictureview/PicGridModel.h"
#include "pictureview/mfpPicViewManage.h"
#include "pictureview/mfpPicViewManageDetailSupport.h"
#include "platform/classic/FourCharCode.h"
#include "platform/foundation/StringTable.h"
#include "platform/fundora/FileUtil.h"
#include "platform/ingesta/CIngesta.h"
#include "platform/ingesta/NSImageImporter.h"
#include "platform/listora/Listora.h"

#include <QFileInfo>
#include <filesystem>

namespace pictureview {

using namespace detailsupport;
using platform::CIngesta;
using platform::Listora;
using platform::ListoraLock;
using platform::PicData;

namespace {

// Type codes are four characters long, so the trailing blank is part of the value and the
// comparison fails without it.
const platform::OSType kPdfType = platform::FourCharCode("PDF ");

// Bits per pixel of a picture file; -1 when it cannot be read.
std::int32_t ReadDepth(const platform::FSSpec& file)
{
    std::int16_t depth = 0;
    return CIngesta::GetImageDepth(file, depth) == platform::noErr ? depth : -1;
}

// With input refused: unless a file of the selection has gone (input is
// accepted again then, and without a correction controller), the menu goes
// off and the correction controller starts; input and menu come back with
// "MFPMendoraClose".
void StartCorrectionRun(PicGridModel* sender, bool taskBtn)
{
    if (AlertIfSelectionVanished(CurrentContentView())) {
        AcceptLeftMouse(true);
        return;
    }
    pdfedit::CorrectionRunService* run = pdfedit::CorrectionRunService::installed();
    if (!run) {
        AcceptLeftMouse(true);
        return;
    }
    // From here on the run goes ahead, with mouse input still refused. The exits above leave the
    // menu untouched and so give back only the input.
    EnableMainMenu(false);
    run->mendoraAction(taskBtn);
    Redraw(sender, false);
}

} // namespace

// Besides the answer, a refusal leaves its reason in m_detail: wrong file type or wrong depth. The
// flags are only ever set here, so a caller that reads them must clear them first, as mAct_Mendora
// does. A null record is refused without a reason.
bool mfpPicViewManage::isColorCorrectAvailableByPicData(PicData* data)
{
    if (!data)
        return false;
    if (CIngesta::GetFileTypeStatic(data->fileSpec) == kPdfType) {
        m_detail.mIsWrongFileType = true;
        return false;
    }
    if (data->imageDepth == 0) {
        // A record whose file is not known yet is refused this time without
        // its depth being kept, so that it is read once the file is known.
        if (data->fileSpec.isNone()) {
            m_detail.mIsWrongDepth = true;
            return false;
        }
        // The depth is kept in the record, where 0 means not read yet. A failed read is stored as
        // -1, which is not 0, so the file is not read again on the next call. A depth of 24 passes
        // the test below; 1 and -1 are refused.
        data->imageDepth = ReadDepth(data->fileSpec);
    }
    if (data->imageDepth == -1 || data->imageDepth == 1) {
        m_detail.mIsWrongDepth = true;
        return false;
    }
    return true;
}

// Unlike the check by record, this one reads the file at each call, keeps no depth and sets no
// reason flags.
bool mfpPicViewManage::isColorCorrectAvailable(const platform::FSSpec& file) const
{
    if (CIngesta::GetFileTypeStatic(file) == kPdfType)
        return false;
    // A depth that cannot be read counts as correctable here.
    return ReadDepth(file) != 1;
}

// With taskBtn set, the run covers the checked records, and a single unsuitable one stops it
// before input is refused. Without it these checks are skipped. The answer is false in every case,
// so it does not tell whether a run started.
bool mfpPicViewManage::mAct_Mendora(PicGridModel* sender, bool taskBtn)
{
    if (taskBtn) {
        Listora* list = Listora::currentListora();
        if (!list || list->numOfCheckedItems() <= 0) {
            core::mfp_Alert_StdOkAlert_ResStr(2, QStringLiteral("IDS_ERROR9_MSG_1"));
            return false;
        }
        if (!list->getPicDataH()) {
            core::mfp_Alert_StdOkAlert_ResStr(2, QStringLiteral("IDS_ERROR1_MSG_4"));
            return false;
        }
        // Reasons left by an earlier check would otherwise choose the wrong message below.
        m_detail.mIsWrongFileType = false;
        m_detail.mIsWrongDepth = false;
        bool refused = false;
        {
            ListoraLock lock(list);
            PicData* records = list->getPicDataH();
            // The loop goes on after a refusal so that all reasons are collected. With a PDF and a
            // 1-bit picture both checked, both flags are set and the file type message is the one
            // shown.
            for (std::int32_t i = 0; i < list->numOfItems(); ++i) {
                if (records[i].checked && !isColorCorrectAvailableByPicData(&records[i]))
                    refused = true;
            }
        }
        if (refused) {
            FormatAlert(
                m_detail.mIsWrongFileType ? QStringLiteral("IDS_ERROR9_MSG_41") : QStringLiteral("IDS_ERROR9_MSG_2"),
                platform::LocalizedString(QStringLiteral("IDS_CORRECT_MSG_1")));
            return false;
        }
    }

    // StartCorrectionRun expects input to be refused already and accepts it again itself if it
    // cannot start.
    AcceptLeftMouse(false);
    StartCorrectionRun(sender, taskBtn);
    return false;
}

// Starts a run without looking at the records' type or depth. The item, trimming mode and
// rectangles are not used.
bool mfpPicViewManage::mAct_ColorCorrect(PicGridModel* sender, std::int32_t /*item*/, bool /*trimmingMode*/,
    const QRectF* /*srcBounds*/, const QRectF* /*trimBounds*/)
{
    AcceptLeftMouse(false);
    if (Listora::currentListora())
        StartCorrectionRun(sender, false);
    else
        AcceptLeftMouse(true);
    return false;
}

void mfpPicViewManage::inspektaColorCorrect(const platform::Notification& /*notification*/)
{
    // A request that arrives during a run is dropped, so a second run is not started on top of the
    // first.
    if (pdfedit::CorrectionRunService::running())
        return;
    const ImageListLink* imageList = ImageListLink::installed();
    // This looks at the image list's view; StartCorrectionRun makes the same check on the content
    // view afterwards.
    if (AlertIfSelectionVanished(imageList ? imageList->picView() : nullptr))
        return;
    mAct_Mendora(CurrentContentView(), false);
}

// Selects and checks the corrected file in the current list, or adds it to the selected images
// when the list does not have it, and finally highlights it in the image list.
void mfpPicViewManage::mRefreshAfterColorCorrection(const QString& givenPath)
{
    // Symbolic links resolved; the path as given when that fails.
    QString path = givenPath;
    std::error_code error;
    const auto resolved = std::filesystem::canonical(std::filesystem::path(givenPath.toStdString()), error);
    if (!error && !resolved.empty())
        path = QString::fromStdString(resolved.string());

    // The detail window's cache is flushed before the list is looked at, so this happens even when
    // there is no list to update.
    if (DetailModeController* controller = DetailModeController::installed())
        controller->mAct_FlushCache(nullptr);
    BrowserServices* browser = BrowserServices::installed();

    Listora* list = Listora::currentListora();
    if (!list || !list->getPicDataH())
        return;
    PicGridModel* view = ViewOfList(list);
    std::int32_t match = -1;
    {
        ListoraLock lock(list);
        PicData* records = list->getPicDataH();
        for (std::int32_t i = 0; i < list->numOfItems(); ++i) {
            list->path(i);
            // Records without a path are passed over, and their selected flag stays as it was.
            if (records[i].pathNSStr.isNull())
                continue;
            records[i].selected = 0;
            if (records[i].pathNSStr == path) {
                records[i].selected = 1;
                records[i].checked = 1;
                // If several records have the same path, all of them are selected and checked, and
                // match ends up as the last one.
                match = i;
            }
        }
        if (match < 0) {
            QImage thumbnail;
            const platform::FSSpec file = platform::FileRef::fromPath(path);
            // With no record to hand over, the file goes in by path with a thumbnail made here,
            // and its suffix tells whether it is a PDF. A file that is missing or gives no
            // thumbnail is not added.
            if (browser && file.exists() &&
                platform::NSImageImporter::getNSImageThumbnailFromFSSpec(file, thumbnail) == platform::noErr)
                browser->addImageToSelectedImageView(path, thumbnail,
                    QFileInfo(path).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0, true);
        } else {
            PicData& record = records[match];
            // Either the file spec or the path may identify the PDF. A count of exactly one page
            // gives pdfKind 1; any other result gives 2, so a five-page file gets 2.
            if (CIngesta::GetFileTypeStatic(record.fileSpec) == kPdfType ||
                CIngesta::GetFileTypeStatic(record.pathNSStr.toStdString()) == kPdfType)
                record.pdfKind =
                    platform::NSImageImporter::getPDFNumOfPages(platform::FileRef::fromPath(record.pathNSStr)) == 1 ? 1
                                                                                                                    : 2;
            if (record.toolTipText.isNull() && view)
                view->mSetToolTipToData(records, match);
            if (browser)
                browser->addImageToSelectedImageView(record);
        }
    }
    // This has to come before the pass below, which clears the selected flag that marks the item
    // to jump to.
    if (match >= 0 && view)
        view->mJumpToSelectedItem();

    QString hilitePath = path;
    {
        ListoraLock lock(list);
        PicData* records = list->getPicDataH();
        for (std::int32_t i = 0; i < list->numOfItems(); ++i) {
            if (records[i].pathNSStr == path)
                records[i].selected = 0;
        }
        // The lock was released since match was found, so the index is checked against the list's
        // present length. Without a match hilitePath remains the resolved path, under which the
        // file may have been added above.
        if (match >= 0 && match < list->numOfItems())
            hilitePath = records[match].pathNSStr;
    }
    if (ImageListLink* imageList = ImageListLink::installed())
        imageList->setHilitedIndex(imageList->indexAtPath(hilitePath));
}

} // namespace pictureview
