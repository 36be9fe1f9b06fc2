/*
 * Shows the pages of a one-click run in the save dialog's strip and turns them by quarter turns.
 * setupDataArray makes one entry per page with its item ID and turns; setRotate changes only the
 * entry and the picture in its cell, and rotateImage later carries the turns into the files. Until
 * then the files are unturned, so thumbnails and the zoom view are drawn from the file plus the
 * entry's turns. Files are found by item ID, while cells and labels are found by column.
 */
#include "dialogs/MFPSavePreviewController.h"

#include "core/alerts/Alerts.h"
#include "dialogs/SaveRules.h"
#include "dialogs/mfpSavePDFDlog.h"
#include "oneclick/OneClickRunPages.h"
#include "platform/emitra/Emitra.h"
#include "platform/foundation/StringTable.h"
#include "platform/ingesta/NSImageImporter.h"

#include "dialogs/PageStripGeometry.h"

namespace dialogs {
namespace {

const QString kRotate = QStringLiteral("rotate");

} // namespace

ScannedPages ScannedPages::ofOneClickRun()
{
    // Both functions look the run up again at each call instead of keeping its pointer.
    return {[] {
                const auto* run = oneclick::OneClickRunPages::sharedOneClickActionController();
                return run ? run->getNumScanedFiles() : 0;
            },
        [](int index) {
            const auto* run = oneclick::OneClickRunPages::sharedOneClickActionController();
            return run ? run->getImageSpec(index) : platform::FSSpec {};
        }};
}

MFPSavePreviewController::MFPSavePreviewController(mfpSavePDFDlog& dialog, ScannedPages pages)
    : mfpSavePDFPreviewController(dialog, std::make_unique<MFPSaveImageMatrix>())
    , m_pages(std::move(pages))
{
}

int MFPSavePreviewController::numberOfCheckedItems() const
{
    // An unset count function or a negative count gives 0, so the loops and range checks need no
    // case of their own.
    return m_pages.count ? std::max(m_pages.count(), 0) : 0;
}

platform::FSSpec MFPSavePreviewController::fileOf(int item) const
{
    // With three pages, items 0 to 2 are valid; item 3 or -1 gives an empty spec, which callers
    // recognise by its empty name.
    if (!m_pages.file || item < 0 || item >= numberOfCheckedItems())
        return {};
    return m_pages.file(item);
}

void MFPSavePreviewController::setupDataArray()
{
    // Starting over drops earlier turns and any changed order: three pages get the item IDs 0, 1
    // and 2 again, each with 0 turns.
    entries().clear();
    const int count = numberOfCheckedItems();
    for (int i = 0; i < count; ++i)
        entries().push_back(
            QVariantMap {{QStringLiteral("itemID"), i}, {QStringLiteral("selected"), false}, {kRotate, 0}});
}

void MFPSavePreviewController::changeMode(int kind, bool needReloadPreview)
{
    if (kind < kKindJPEG || kind > kKindAddPDF)
        return;
    // The comparisons depend on the order of the kind constants: the one-file kinds run up to
    // kKindPICT, the PDF kinds lie above it.
    if (kind > kKindPICT) {
        mfpSavePDFPreviewController::changeMode(kind, needReloadPreview);
        return;
    }
    // The one-file kinds are named like one PDF per picture, without a header.
    mfpSavePDFPreviewController::changeMode(kKindPDF, needReloadPreview);
    // This has to follow the base call, which ran with kKindPDF; the texts and labels are then
    // replaced by those for the kind really chosen.
    view.headerText.clear();
    view.footerText = platform::LocalizedString(QStringLiteral("IDS_SAVEPDF_MSG_8"));
    setPreviewMatrixText(kind);
    redraw();
}

void MFPSavePreviewController::setPreviewMatrixText(int kind)
{
    if (kind >= kKindJPEG && kind <= kKindPDF) {
        setPreviewMatrixTextSequential(kind);
        redraw();
        return;
    }
    mfpSavePDFPreviewController::setPreviewMatrixText(kind);
}

QImage MFPSavePreviewController::getImageThumbnail(int item)
{
    const platform::FSSpec file = fileOf(item);
    if (file.name.empty())
        return {};
    QImage image;
    if (platform::NSImageImporter::getNSImageThumbnailFromFSSpec(file, image) != platform::noErr)
        return {};
    return fitIntoCell(image);
}

QImage MFPSavePreviewController::getRotateImageThumbnail(int item, int rotateKind) const
{
    // The picture is made from the unturned file each time, so rotateKind must be the page's total
    // turn, not just the latest step.
    const platform::FSSpec file = fileOf(item);
    QImage image;
    if (file.name.empty() ||
        platform::NSImageImporter::getRetouchedNSImage(
            file, platform::TrimRatio {}, true, rotateKind, false, false, image) != platform::noErr)
        return {};
    return fitIntoCell(image);
}

void MFPSavePreviewController::setRotate(int quarterTurns)
{
    const int column = previewImageMatrix().selectedColumn;
    mfpSavePDFThumbnailCell* cell = previewImageMatrix().cellAt(column);
    // The matrix and the entries are separate lists, so the column is checked against both before
    // an entry is read.
    if (!cell || column >= entries().size())
        return;
    QVariantMap entry = entries()[column].toMap();
    const int rotate = strip::TurnedRotation(entry.value(kRotate).toInt(), quarterTurns);
    entry[kRotate] = rotate;
    // entry is a copy; without writing it back the cell would show the turn but rotateImage would
    // not know of it.
    entries()[column] = entry;
    // A thumbnail that cannot be made leaves the cell without a picture.
    cell->setImage(getRotateImageThumbnail(entry.value(QStringLiteral("itemID")).toInt(), rotate));
    cell->setLoadingState(kLoadDone);
    redraw();
}

void MFPSavePreviewController::rotateImage()
{
    if (numberOfCheckedItems() == 0)
        return;
    for (const QVariant& element : dataArray()) {
        const QVariantMap entry = element.toMap();
        const int rotate = entry.value(kRotate).toInt();
        // Pages without turns are skipped, so their files are not rewritten.
        if (rotate == 0)
            continue;
        // The item ID and not the loop position names the file: if the third page was moved to the
        // front, the first entry still holds item ID 2.
        const platform::FSSpec file = fileOf(entry.value(QStringLiteral("itemID")).toInt());
        if (file.name.empty())
            continue;
        // The writer puts the turned page beside the file and renames it over
        // the file only when complete: a failure leaves the page as it was.
        const platform::OSErr error = platform::Emitra::exportRetouchedFileFromFSSpec(
            file, platform::TrimRatio {}, false, rotate, false, false, file);
        // An error does not end the loop; the pages after it are still turned, and each failure
        // shows its own alert.
        if (error != platform::noErr)
            core::mfp_Alert_ForWriteFile(error, dialog().panel());
    }
}

void MFPSavePreviewController::previewImageDoubleAction()
{
    const int column = previewImageMatrix().selectedColumn;
    const mfpSavePDFThumbnailCell* cell = previewImageMatrix().cellAt(column);
    if (!cell)
        return;
    if (cell->isInvalid()) {
        core::mfp_Alert_StdOkAlert_ResStr(0, QStringLiteral("IDS_ERROR8_MSG_1"));
        return;
    }
    const platform::FSSpec file = fileOf(itemIDFromInfoArray(column));
    // value() gives an empty map for a column without an entry, which reads as 0 turns.
    const int rotate = entries().value(column).toMap().value(kRotate).toInt();
    QImage image;
    if (file.name.empty() ||
        platform::NSImageImporter::getRetouchedNSImage(
            file, platform::TrimRatio {}, false, rotate, false, false, image) != platform::noErr)
        return;
    const int kind = dialog().savePDFFileKind();
    showZoom(image, kind >= kKindJPEG && kind <= kKindAddPDF ? previewTextMatrix().value(column) : QString());
}

} // namespace dialogs
