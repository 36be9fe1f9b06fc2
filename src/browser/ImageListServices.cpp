/*
 * Connects the image list to the browser and implements the browser's methods that add, find,
 * update and remove its images. InstallImageListArea registers the host and the task catalogue and
 * moves the task panel into a column of its own. The methods that add or remove fetch the current
 * list, stop if there is none, make their change and then reset the highlight and write the new
 * count to the status area. Images are told apart by path, so a path already listed is not added
 * twice.
 */
#include "browser/ImageListServices.h"

#include "browser/BrowserBars.h"
#include "browser/BrowserController.h"
#include "browser/PicViewLink.h"
#include "browser/ThumbnailArea.h"
#include "browser/ViewModes.h"
#include "browser/imagelist/ImageListAreaMgr.h"
#include "browser/imagelist/ImageListHost.h"
#include "browser/imagelist/ImageListLinks.h"
#include "browser/imagelist/ImageListTool.h"
#include "browser/imagelist/ImageListView.h"
#include "browser/taskpanel/TaskButtonArea.h"
#include "browser/taskpanel/TaskCatalogue.h"
#include "platform/classic/DateTime.h"
#include "platform/foundation/StringTable.h"
#include "platform/fundora/FileUtil.h"
#include "platform/ingesta/CIngesta.h"
#include "platform/ingesta/NSImageImporter.h"
#include "platform/listora/Listora.h"

#include <QFileInfo>
#include <QLayout>
#include <QVBoxLayout>

namespace browser {
namespace {

// The browser's window parts as the image list asks for them.
class BrowserImageListHost final : public QObject, public ImageListHost {
public:
    explicit BrowserImageListHost(BrowserController& browser)
        : QObject(&browser)
        , m_browser(browser)
    {
        ImageListHost::setCurrent(this);
    }
    ~BrowserImageListHost() override
    {
        // Leaves the registration alone if another host has taken over since.
        if (&ImageListHost::current() == this)
            ImageListHost::setCurrent(nullptr);
    }

    // The thumbnail area must exist by the time the image list asks; this call and the two below
    // use it directly.
    int thumbnailAreaType() const override { return m_browser.thumbnailArea()->type(); }
    bool hasImageInCurrentView(const QString& path) const override
    {
        return m_browser.thumbnailArea()->hasImageInCurrentView(path);
    }
    std::int16_t setThumbnailToImageFile(const QString& path, ImageFile& entry) const override
    {
        return m_browser.thumbnailArea()->setThumbnailToImageFile(path, entry);
    }
    void setNumSelectedText(int count) override { m_browser.statusArea()->setNumSelectedText(count); }

private:
    BrowserController& m_browser;
};

// The record of a file that joins the image list without coming from a grid.
platform::PicData newFileRecord(const QString& path, const QImage& image, int pdfType)
{
    platform::PicData record;
    record.pathNSStr = path;
    record.pixelSize = image.size();
    record.sizeKnown = 1;
    // The file has no entry in a grid's picture cache. Its path is set above, so the index is not
    // needed to find the file.
    record.cacheIndex = -1;
    record.checked = 1;
    record.itemImage = image;
    record.scanImageID = -1;
    record.trimRect = platform::TrimRatio {};
    record.prevTrimRect = platform::TrimRatio {};
    record.thumbState = 3;
    record.pdfKind = pdfType;
    return record;
}

} // namespace

void InstallImageListArea(BrowserController& browser)
{
    // No variable keeps it: the constructor makes the browser its parent and registers it as the
    // current host.
    new BrowserImageListHost(browser);
    TaskCatalogue catalogue;
    catalogue.title = &ThumbnailArea::taskTitleString;
    catalogue.tooltip = &ThumbnailArea::taskTooltipString;
    catalogue.enable = &ThumbnailArea::enableTaskForKey;
    TaskCatalogue::setCurrent(std::move(catalogue));

    browser.imageListArea()->setFixedHeight(ImageListAreaMgr::kPreferredHeight);

    // The task panel stands at the foot of its column and grows into the view above it.
    TaskButtonArea* panel = browser.taskButtonArea();
    QWidget* host = panel->parentWidget();
    // The property marks a panel that has already been moved, so a second call does not wrap it in
    // another column. A panel whose parent has no layout stays where it is.
    if (host && host->layout() && !panel->property("orvelloTaskColumn").toBool()) {
        auto* column = new QWidget;
        // QWIDGETSIZE_MAX is Qt's value for a width without limit. A panel limited to 150 gets a
        // column of 150, an unlimited one gets 180.
        column->setFixedWidth(panel->maximumWidth() < QWIDGETSIZE_MAX ? panel->maximumWidth() : 180);
        auto* layout = new QVBoxLayout(column);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        auto* above = new QWidget;
        // replaceWidget hands back the old layout item, which the caller must delete. The panel
        // itself survives and joins the new column below.
        delete host->layout()->replaceWidget(panel, column);
        // The stretch lets this filler take the height the panel leaves, which keeps the panel at
        // the foot.
        layout->addWidget(above, 1);
        layout->addWidget(panel);
        panel->setFixedHeight(int(kTaskClosedHeight));
        panel->setAboveView(above);
        panel->setProperty("orvelloTaskColumn", true);
    }
}

// Image list

ImageListView* BrowserController::currentImageList() const
{
    return oImageListArea->currentListView();
}

void BrowserController::addImageToSelectedImageView(const QString& path, const QImage& image, int pdfType)
{
    addImageToSelectedImageView(path, image, pdfType, false);
}

void BrowserController::addImageToSelectedImageView(
    const QString& path, const QImage& image, int pdfType, bool calledColorCollect)
{
    ImageListView* list = currentImageList();
    if (!list)
        return;
    // For a path already listed, neither picture nor record is refreshed; only the highlight and
    // the count below are.
    if (!list->hasImage(path)) {
        platform::PicData record = newFileRecord(path, image, pdfType);
        // A failure here costs only the tooltip and the size read from the file; the image is
        // added all the same.
        const bool haveFile = platform::mfp_File_MakeFSSpecFromPathNSStr(path, record.fileSpec) == platform::noErr;
        QString tips;
        if (calledColorCollect) {
            record.displayName = QFileInfo(path).fileName();
            const QDateTime shot = platform::NSImage::dateInExif(path.toStdString());
            // Without a valid EXIF date the record keeps its default seconds. Only the day is
            // passed on, not the time of day.
            if (shot.isValid())
                record.dateSecs = platform::DateToSeconds(platform::DateTimeRecFromQDate(shot.date()));
            if (haveFile) {
                ImageListManagerLink::shared().mGetToolTip(record, 0);
                tips = record.toolTipText;
            }
        } else if (haveFile) {
            platform::PixelRect rect;
            if (platform::CIngesta::GetFileInfoFromFSSpec(record.fileSpec, &rect, nullptr, nullptr) ==
                platform::noErr) {
                // The file's own size replaces that of the image passed in, which may be smaller:
                // a 200 by 150 picture of a 4000 by 3000 file is recorded as 4000 by 3000, and the
                // tooltip shows the same numbers. Right and bottom serve as width and height, so
                // the rectangle has to start at 0.
                record.pixelSize = QSizeF(rect.right, rect.bottom);
                tips = platform::LocalizedString(QStringLiteral("IDS_SCAN2_MSG_8"))
                           .arg(QString::number(rect.right), QString::number(rect.bottom));
            }
        }
        list->addImageFile(ImageFile::createImageFile(image, path, pdfType, tips), record);
    }
    list->setHilitedIndex(-1);
    m_statusArea->setNumSelectedText(list->imageCount());
}

void BrowserController::addImageToSelectedImageView(const platform::PicData& record)
{
    ImageListView* list = currentImageList();
    if (!list)
        return;
    QString path = record.pathNSStr;
    if (path.isEmpty()) {
        // A grid record without a path names its file through the grid's picture cache.
        if (platform::Listora* current = platform::Listora::currentListora())
            path = m_neighbours.picView.storageCacheFilePath(current->parentView(), record.cacheIndex);
    }
    if (!path.isEmpty() && !list->hasImage(path)) {
        // Prefers the item's own image and falls back to the thumbnail when that is null.
        const QImage picture = record.itemImage.isNull() ? record.thumbImage : record.itemImage;
        // The caller's record is const, so the path found through the cache goes into a copy.
        platform::PicData copy = record;
        copy.pathNSStr = path;
        list->addImageFile(ImageFile::createImageFile(picture, path, record.pdfKind, record.toolTipText), copy);
        // The panel opens by itself only for a picture that was really added. The flag is cleared
        // only on opening, so a first picture added in a mode outside the range leaves the opening
        // to a later one.
        if (_isFirtSelect && _viewMode >= kFirstViewSideMode && _viewMode <= 6) {
            oTaskButtonArea->open();
            _isFirtSelect = false;
        }
    }
    list->setHilitedIndex(-1);
    m_statusArea->setNumSelectedText(list->imageCount());
}

bool BrowserController::hasImageInSelectedImageView(const QString& path) const
{
    const ImageListView* list = currentImageList();
    return list && list->hasImage(path);
}

void BrowserController::removeImageFromSelectedImageView(const QString& path)
{
    ImageListView* list = currentImageList();
    if (!list)
        return;
    // A path that is not listed removes nothing, yet the highlight and the count are still
    // refreshed.
    if (ImageFile* entry = list->imageAtPath(path))
        list->removeImageFile(*entry);
    list->setHilitedIndex(-1);
    m_statusArea->setNumSelectedText(list->imageCount());
}

void BrowserController::updateImageInSelectedImageViewIfNeed(const QString& path, const QImage& image)
{
    ImageListView* list = currentImageList();
    ImageFile* entry = list ? list->imageAtPath(path) : nullptr;
    if (!entry)
        return;
    list->updateImageFile(*entry, image);
    // Only a lower-case "pdf" names a PDF here, as the files the program writes have it.
    if (QFileInfo(path).suffix() != QLatin1String("pdf") || entry->isPDF())
        return;
    platform::FSSpec file;
    // One page gives type 1; any other count, 0 or 7 alike, gives 2. If no file spec can be made,
    // the type stays as it was.
    if (platform::mfp_File_MakeFSSpecFromPathNSStr(path, file) == platform::noErr)
        entry->setPdfType(platform::NSImageImporter::getPDFNumOfPages(file) == 1 ? 1 : 2);
}

void BrowserController::updateSelectNum()
{
    ImageListView* list = currentImageList();
    if (!list)
        return;
    // Leaves the highlight alone, unlike the methods that add and remove.
    m_statusArea->setNumSelectedText(list->imageCount());
    ImageListTool* tool = oImageListArea->tool();
    tool->setEnabledClearAll(list->imageCount() > 0);
    // Tests for null, the value that stands for no selected image.
    tool->setEnabledClear(!list->selectedImagePath().isNull());
}

} // namespace browser
