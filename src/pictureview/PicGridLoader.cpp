// Thumbnail loading of the memory-card and disk grids and the row-image
// cache: the idle step queues one picture at a time, visible ones first; a
// 0.1 s timer loads one thumbnail per tick into the image of its row, which
// is kept as a file so that a complete row is drawn from one picture.
#include "core/settings/MFPGlobal.h"
#include "pictureview/PicGridArtwork.h"
#include "pictureview/PicGridModel.h"
#include "pictureview/PicGridNeighbours.h"
#include "pictureview/PicGridStates.h"
#include "platform/foundation/SafeFile.h"
#include "platform/fundora/FileUtil.h"
#include "platform/ingesta/CIngesta.h"
#include "platform/ingesta/NSImageImporter.h"
#include "platform/ingesta/ThumbnailDecode.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QImageWriter>
#include <QPainter>
#include <QTimer>
#include <cmath>
#include <optional>
#include <string_view>

namespace pictureview {

using platform::PicData;
using namespace gridstate;

namespace {

} // namespace

// Counts the records still in kPlaceholder or kQueued. mIdle queues nothing while this is above
// zero. Without a list or record array the loop does not run and the result is 0.
std::int32_t PicGridModel::mNumOfReadingThread() const
{
    std::int32_t reading = 0;
    const PicData* records = m_listora ? m_listora->getPicDataH() : nullptr;
    for (std::int32_t i = 0; records && i < m_listora->numOfItems(); ++i) {
        if (records[i].thumbState == kPlaceholder || records[i].thumbState == kQueued)
            ++reading;
    }
    return reading;
}

// Unreadable pictures also end as kDone, so they do not hold this at false. An empty or missing
// list counts as completed.
bool PicGridModel::mThreadReadingCompleted() const
{
    const PicData* records = m_listora ? m_listora->getPicDataH() : nullptr;
    for (std::int32_t i = 0; records && i < m_listora->numOfItems(); ++i) {
        if (records[i].thumbState != kDone)
            return false;
    }
    return true;
}

void PicGridModel::mIdle()
{
    if (!isFileMode(core::gMFPGlobal.MediaMode) || !isFileMode(m_mode) || !m_listora)
        return;
    // Queues at most one picture per call. The state set below makes the count non-zero, so later
    // calls return here until that picture is done or aborted.
    if ((canDraw && !canDraw()) || mNumOfReadingThread() > 0)
        return;
    PicData* records = m_listora->getPicDataH();
    const std::int32_t count = m_listora->numOfItems();
    if (!records)
        return;
    // The first unloaded visible picture in list order...
    for (std::int32_t i = 0; i < count && m_threadVisible + m_threadInvisible < 1; ++i) {
        PicData& record = records[i];
        if (record.thumbState == kNone && record.itemRect.intersects(m_visibleBounds)) {
            // The state leaves kNone before the request goes out, so a scan for unloaded records
            // can no longer pick this one.
            record.thumbState = kQueued;
            mSetCacheDrawThread(i);
            // Remembers which counter was raised. mCacheDrawThread and mSetAbortCacheReadThread
            // read it to lower the same one.
            record.visibleTask = 1;
            ++m_threadVisible;
        }
    }
    // ... else the first unloaded picture of the list.
    for (std::int32_t i = 0; i < count; ++i) {
        // Both loops share one slot: a picture queued by the visible pass makes the sum 1 and this
        // loop stops at its first step, as it also does after its own increment.
        if (m_threadVisible + m_threadInvisible > 0 || m_threadInvisible > 0)
            break;
        PicData& record = records[i];
        if (record.thumbState == kNone) {
            record.thumbState = kQueued;
            mSetCacheDrawThread(i);
            record.visibleTask = 0;
            ++m_threadInvisible;
        }
    }
}

void PicGridModel::mSetThread(std::int32_t index)
{
    // A drawing flag left set from before the queue started would make drawTimer return on each
    // tick.
    if (!m_loadQueue.started())
        m_drawingFlag = false;
    m_loadQueue.request(index, m_listAge);
    // The task number is index + 1, so that 0 can mean no task: record 0 carries 1, record 7
    // carries 8.
    if (m_listora && index >= 0 && index < m_listora->numOfItems())
        m_listora->getPicDataH()[index].loadTaskID = std::uintptr_t(index) + 1;
    // Runs after the request is queued, because nextToLoad puts queued requests ahead of the idle
    // choices.
    decodeAhead();
}

std::vector<std::int32_t> PicGridModel::nextToLoad(std::size_t count) const
{
    std::vector<std::int32_t> next;
    const PicData* records = m_listora ? m_listora->getPicDataH() : nullptr;
    const std::int32_t total = records ? m_listora->numOfItems() : 0;
    // Refuses duplicates and stops at `count`, so the passes below may offer the same index again.
    // With count 3, request 7 queued and 4, 5 and 6 unloaded and visible, the result is 7, 4, 5.
    auto add = [&](std::int32_t index) {
        if (next.size() < count && std::find(next.begin(), next.end(), index) == next.end())
            next.push_back(index);
    };
    // The queued requests first, then what the idle step queues after them:
    // the unloaded visible pictures in list order, then the other unloaded ones.
    for (const auto& [index, age] : m_loadQueue.requests()) {
        // Requests of an older list are skipped, and the range test matters because decodeAhead
        // indexes the records with the result unchecked.
        if (age == m_listAge && index >= 0 && index < total)
            add(index);
    }
    for (std::int32_t i = 0; i < total && next.size() < count; ++i) {
        if (records[i].thumbState == kNone && records[i].itemRect.intersects(m_visibleBounds))
            add(i);
    }
    // Visible pictures turn up here a second time and are dropped by the duplicate test in add.
    for (std::int32_t i = 0; i < total && next.size() < count; ++i) {
        if (records[i].thumbState == kNone)
            add(i);
    }
    return next;
}

void PicGridModel::decodeAhead()
{
    if (!m_storageCache || !m_listora)
        return;
    const PicData* records = m_listora->getPicDataH();
    std::vector<PicGridDecodes::Wanted> wanted;
    // A null record array is never read here: nextToLoad returns an empty list in that case.
    for (const std::int32_t index : nextToLoad(PicGridDecodes::kDepth))
        wanted.emplace_back(records[index].cacheIndex, wantsBetterThumbnail(records[index]));
    m_decodes.want(*m_storageCache, wanted);
}

const platform::ThumbnailDecode* PicGridModel::decodeOf(std::int32_t index) const
{
    if (!m_storageCache || !m_listora || index < 0 || index >= m_listora->numOfItems())
        return nullptr;
    const PicData& record = m_listora->getPicDataH()[index];
    // The key must be built just as in decodeAhead, from cache index and wanted quality. It
    // changes once kQualityLoaded is set on the record.
    return m_decodes.find(*m_storageCache, {record.cacheIndex, wantsBetterThumbnail(record)});
}

// True only at size level 4, for a record that asks for better quality and has not had its attempt
// yet. Once kQualityLoaded is set, the ordinary thumbnail is used.
bool PicGridModel::wantsBetterThumbnail(const PicData& record) const
{
    return core::gMFPGlobal.thumbnailSizeLevel == 4 && (record.qualityFlags & PicData::kQualityWanted) &&
        !(record.qualityFlags & PicData::kQualityLoaded);
}

void PicGridModel::waitForThumbnailDecode() const
{
    m_decodes.waitForAll();
}

void PicGridModel::drawTimer()
{
    PicGridLoadQueue::Request request;
    // The flag is tested first, so a nested call returns without taking a request off the queue.
    if (m_drawingFlag || !m_loadQueue.takeNext(request))
        return;
    m_drawingFlag = true;
    // Plain copies: lambdas below capture them (a structured binding cannot be captured everywhere).
    const auto index = request.first;
    const auto age = request.second;

    auto visibleIn = [&](const QRectF& bounds) {
        QRectF cell;
        mGetItemDestRect(index, cell);
        return cell.intersects(bounds);
    };
    // Tests against newly computed bounds, since the stored ones may be out of date after
    // scrolling. It changes m_visibleBounds as a side effect.
    auto freshlyVisible = [&] {
        refreshVisibleBounds();
        return visibleIn(m_visibleBounds);
    };

    bool load = true;
    if (visibleIn(m_visibleBounds)) {
        // A picture that was visible by the stored bounds but has since left the screen is given
        // back to the idle step, which may then choose one that is on screen. The age is compared
        // first, so a stale request costs no refresh.
        if (age != m_listAge || !freshlyVisible()) {
            mSetAbortCacheReadThread(index);
            load = false;
        }
    } else if (age != m_listAge) {
        mSetAbortCacheReadThread(index);
        load = false;
    } else if (freshlyVisible()) {
        // A picture outside the screen under the current age is still loaded. If it has just come
        // into view, only its count moves to the visible side.
        mChangeVisibleThreadTask(index);
    }
    const platform::ThumbnailDecode* decode = load ? decodeOf(index) : nullptr;
    const bool decoding = decode && !decode->isFinished();
    // While the decode runs, the short circuit keeps mCacheDrawThread from being called. A null
    // decode does not hold the picture back; it is then loaded without one.
    if (load && (decoding || !mCacheDrawThread(index, age))) {
        // The picture is still being decoded, or another load step or a
        // drawing pass holds the grid: the request waits for the next tick
        // instead of spinning on this one.
        m_loadQueue.putBack(request);
        // This early return must clear the flag too, or no later tick would get past the first
        // test.
        m_drawingFlag = false;
        return;
    }
    if (m_listora) {
        PicData* records = m_listora->getPicDataH();
        for (std::int32_t i = 0; records && i < m_listora->numOfItems(); ++i) {
            // The task is found by its number, not by its position, so it is cleared on whichever
            // record carries it. Aborted requests pass through here as well.
            if (records[i].loadTaskID == std::uintptr_t(index) + 1)
                records[i].loadTaskID = 0;
        }
    }
    // The pictures that follow are decoded now, so that the next ticks find them ready.
    decodeAhead();
    m_drawingFlag = false;
}

// The result points into m_rows and is good only as long as that vector is not changed. Null means
// that no row holds the index; `rowNumber` is then left untouched.
ViewKeepEntry* PicGridModel::rowHolding(std::int32_t index, std::int32_t* rowNumber)
{
    // Only the columns in use are searched. With 0 columns the search range is empty and no row
    // matches.
    const int columns = std::clamp(m_numOfListHori, 0, kMaxColumns);
    for (std::size_t r = 0; r < m_rows.size(); ++r) {
        ViewKeepEntry& row = m_rows[r];
        if (row.separator)
            continue;
        if (std::find(row.items.begin(), row.items.begin() + columns, index) != row.items.begin() + columns) {
            if (rowNumber)
                *rowNumber = std::int32_t(r);
            return &row;
        }
    }
    return nullptr;
}

// True means the request is finished with, which includes stale, out-of-range and unreadable
// pictures. False is returned only while another call is under way, and drawTimer then puts the
// request back.
bool PicGridModel::mCacheDrawThread(std::int32_t index, std::uint32_t listAge)
{
    if (!m_listora || listAge != m_listAge || index < 0 || index >= m_listora->numOfItems())
        return true;
    if (m_threadCallBackBusy)
        return false;
    m_threadCallBackBusy = true;
    // m_viewKeepBusy may already be set by a caller. Only the call that set it clears it at the
    // end.
    const bool lockedHere = !m_viewKeepBusy;
    m_viewKeepBusy = true;
    platform::ListoraLock lock(m_listora);
    PicData* records = m_listora->getPicDataH();
    PicData& record = records[index];
    PicGridNeighbours& around = neighbours();

    if (m_isNetwork && record.toolTipText.isNull())
        mSetToolTipToData(records, index);

    QImage image;
    // Starts as an error, so that a grid without a storage cache takes the unreadable branch
    // below.
    platform::OSErr result = platform::fnfErr;
    if (m_storageCache) {
        // A decode still running is not used.
        const platform::ThumbnailDecode* ahead = decodeOf(index);
        if (ahead && !ahead->isFinished())
            ahead = nullptr;
        if (wantsBetterThumbnail(record)) {
            result = platform::NSImageImporter::getNSImageThumbnailRequiredQualityAt(
                *m_storageCache, record.cacheIndex, image, ahead);
            // Set whatever the result, so the better thumbnail is tried once. `ahead` was looked
            // up before this, while the key still matched.
            record.qualityFlags |= PicData::kQualityLoaded;
        } else {
            result = platform::NSImageImporter::getNSImageThumbnailAt(*m_storageCache, record.cacheIndex, image, ahead);
        }
        m_decodes.forget(ahead);
    }

    std::int32_t rowNumber = -1;
    ViewKeepEntry* row = rowHolding(index, &rowNumber);
    // A call that reports success but leaves a null image is handled as a failure. A missing row
    // only skips the drawing; the record is still filled in.
    if (result == platform::noErr && !image.isNull()) {
        around.updateImageInSelectedImageViewIfNeed(record.pathNSStr, image);
        if (!record.pathNSStr.isEmpty() && around.hasImageInSelectedImageView(record.pathNSStr))
            record.checked = 1;
        if (row)
            mSetCacheReadImage(*row, index, record.visibleTask, image, false);
        mSetFlagIfReadPDF(index);
        record.pixelSize = PointSize(image);
        record.sizeKnown = 1;
        // Must come before keepThumbnail, which reads the image from the record to count it.
        record.thumbImage = image;
        keepThumbnail(index);
    } else {
        QString path = record.pathNSStr;
        platform::FSSpec file;
        if (path.isEmpty() && m_storageCache &&
            m_storageCache->GetFSSpecAt(record.cacheIndex, 0, 1, file) == platform::noErr)
            path = file.qpath();
        if (!path.isEmpty())
            around.removeImageFromSelectedImageView(path);
        record.status = PicData::kThumbnailUnreadable;
        record.checked = 0;
        // `checked` is cleared first, so the number of checked items passed on no longer includes
        // this picture.
        around.mSetItemEntryNum(m_listora->numOfPicDataHEntry(), m_listora->numOfCheckedItems());
        const QImage& invalid = PicGridArtwork::shared().invalidPicIcon;
        if (row)
            mSetCacheReadImage(*row, index, record.visibleTask, invalid, true);
        record.pixelSize = PointSize(invalid);
        record.sizeKnown = 1;
        record.thumbImage = QImage();
        // Reports the now empty image, so that the budget does not go on counting an earlier
        // thumbnail of this record.
        m_thumbnails.held(index, record.thumbImage);
    }
    // Set for failures too, so the idle step does not queue an unreadable picture over and over.
    // It has to precede the row checks below, which require kDone.
    record.thumbState = kDone;

    if (row) {
        const int columns = std::clamp(m_numOfListHori, 0, kMaxColumns);
        ++row->loadedCount;
        for (int c = 0; c < columns; ++c) {
            if (row->items[std::size_t(c)] == index)
                row->itemDrawn[std::size_t(c)] = 1;
        }
        setNeedsDisplay(row->rowRect);
        for (std::int32_t r = 0; r <= rowNumber; ++r)
            mCheckLineImageComplete(m_rows[std::size_t(r)]);
    }
    // A count already reset by a relayout stays at 0.
    std::int32_t& counter = record.visibleTask ? m_threadVisible : m_threadInvisible;
    counter = std::max(0, counter - 1);
    if (lockedHere)
        m_viewKeepBusy = false;
    m_threadCallBackBusy = false;
    return true;
}

void PicGridModel::keepThumbnail(std::int32_t index)
{
    if (!m_listora || index < 0 || index >= m_listora->numOfItems())
        return;
    PicData* records = m_listora->getPicDataH();
    m_thumbnails.held(index, records[index].thumbImage);
    // The distances below are worked out only when the budget is exceeded.
    if (m_thumbnails.heldBytes() <= m_thumbnails.budget())
        return;
    // The screen and a screen's height above and below it stay.
    const double screen = m_visibleBounds.height();
    // With visible bounds from y 1000 to 1600 the screen height is 600, so the kept area runs from
    // 400 to 2200.
    const QRectF nearby = m_visibleBounds.adjusted(0, -screen, 0, screen);
    const double middle = m_visibleBounds.center().y();
    const std::int32_t count = m_listora->numOfItems();
    // Gives -1 for an index outside the list, 0 for a cell in the kept area, and at least 1 for
    // others. With the middle at 1300, a cell centred at 3000 gets 1700.
    const auto distance = [&](std::int32_t i) {
        if (i < 0 || i >= count)
            return -1.0;
        QRectF cell;
        mGetItemDestRect(i, cell);
        return cell.intersects(nearby) ? 0.0 : std::max(1.0, std::abs(cell.center().y() - middle));
    };
    // The key identifies the image a record holds at this moment; 0 stands for an index outside
    // the list or a record without one.
    const auto currentKey = [&](std::int32_t i) {
        return i >= 0 && i < count && !records[i].thumbImage.isNull() ? records[i].thumbImage.cacheKey() : qint64(0);
    };
    // thumbState stays kDone, so a dropped picture is not queued by the idle step until
    // reloadIfDropped sets it back to kNone.
    for (const std::int32_t i : m_thumbnails.overBudget(distance, currentKey))
        records[i].thumbImage = QImage();
}

void PicGridModel::reloadIfDropped(PicData& record, std::int32_t index)
{
    // An unreadable picture is also kDone with a null image; takeDropped tells the two apart. It
    // is asked last, so it is called only for records that are done and empty.
    if (record.thumbState == kDone && record.thumbImage.isNull() && m_thumbnails.takeDropped(index))
        record.thumbState = kNone;
}

QRectF PicGridModel::mGet1LineSrcRect() const
{
    // Rounds to whole pixels with one to spare: 800.5 by 120 becomes 801 by 121.
    return QRectF(0, 0, std::trunc(m_contentViewSize.width()) + 1, std::trunc(m_split1Size.height()) + 1);
}

// Repaints one cell of the row image and saves the whole image again, so the pictures drawn
// earlier in the row are kept. `row` must be an element of m_rows, as its number is taken from its
// address.
void PicGridModel::mSetCacheReadImage(
    ViewKeepEntry& row, std::int32_t index, bool /*updateView*/, const QImage& image, bool picIsOrgSize)
{
    const QRectF source = mGet1LineSrcRect();
    QImage rowImage;
    if (!row.imagePath.isNull())
        rowImage = m_rowImages.read(row.imagePath);
    // A null image has size 0 by 0 and fails this test as well, so a missing file and one made for
    // another grid width both lead to a new white row.
    if (rowImage.size() != source.size().toSize()) {
        rowImage = QImage(source.size().toSize(), QImage::Format_RGB32);
        rowImage.fill(Qt::white);
    }
    const QSizeF size = PointSize(image);
    QRectF cell, picture, checkBox;
    mGetItemRectInfo(index, &size, picIsOrgSize, cell, picture, checkBox);
    row.rowRect = QRectF(0, cell.y(), rowImage.width(), rowImage.height());
    // The row image holds a single row, so the cell keeps its x but starts at y 0. rowRect above
    // keeps the position in the grid.
    const QRectF area(cell.x(), 0, cell.width(), cell.height());
    QRectF dest;
    mGetPicDestRect(&size, picIsOrgSize, area, dest, checkBox);
    {
        // The inner block ends the painter before the image is saved.
        QPainter painter(&rowImage);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Clears the cell first, so that nothing of a larger earlier picture shows around the new
        // one.
        painter.fillRect(inRowImage(area, rowImage.height()), Qt::white);
        DrawImagePart(painter, inRowImage(dest, rowImage.height()), image, QRectF(QPointF(0, 0), size));
    }
    const auto rowNumber = std::int32_t(&row - m_rows.data());
    // The old file can go now because its pixels are already in rowImage; the save below picks a
    // new unique name.
    mDelete1LineImage(rowNumber);
    mSaveLineImage(rowImage, row);
}

void PicGridModel::mCheckLineImageComplete(ViewKeepEntry& row) const
{
    const PicData* records = m_listora ? m_listora->getPicDataH() : nullptr;
    const std::int32_t count = m_listora ? m_listora->numOfItems() : 0;
    const int columns = std::clamp(m_numOfListHori, 0, kMaxColumns);
    bool complete = true;
    for (int c = 0; c < columns && complete; ++c) {
        const std::int32_t index = row.items[std::size_t(c)];
        if (index == -1)
            continue;
        // Both tests are needed: a record may be done without having been drawn into this row's
        // image. Slots holding -1 are passed over, so a last row with 2 pictures in 4 columns can
        // be complete.
        complete =
            index >= 0 && index < count && records[index].thumbState == kDone && row.itemDrawn[std::size_t(c)] == 1;
    }
    row.imageComplete = complete ? 1 : 0;
}

std::int16_t PicGridModel::mSaveLineImage(const QImage& image, ViewKeepEntry& row)
{
    const platform::DirInfo& folder = core::gMFPGlobal.lineCacheDir;
    if (!folder.ok || folder.dirID.empty())
        return -1;
    platform::FSSpec file;
    const platform::OSErr made = platform::mfp_File_MakeUniqueFIleFSSpec2(folder.dirID, "LI", ".tiff", file);
    if (made != platform::noErr)
        return made;
    std::error_code error;
    // If the folder cannot be resolved, its path is used as given.
    const std::filesystem::path resolved = std::filesystem::canonical(folder.dirID, error);
    const QString path = QString::fromStdString(((error ? folder.dirID : resolved) / file.name).string());
    // Written to a temporary file and renamed over the reserved one, so that
    // a row image is either whole or absent. Not flushed to disk: the folder
    // is emptied at every start.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    bool written = QImageWriter(&buffer, "tiff").write(image);
    if (written) {
        std::optional<platform::TempFile> out = platform::TempFile::replacing(path.toStdString());
        if (out) {
            out->setFlushOnCommit(false);
            // The commit is tried only after a full write, so a failed write never replaces the
            // reserved file.
            written = out->write(std::string_view(bytes.constData(), std::size_t(bytes.size()))) == platform::noErr &&
                out->commitReplacing() == platform::noErr;
        } else {
            written = false;
        }
    }
    if (!written) {
        // Removes the reserved file, so that failed saves do not leave files behind.
        QFile::remove(path);
        return -1;
    }
    // The path is set only after a successful save. The image is also handed to m_rowImages, which
    // mSetCacheReadImage asks when the next cell of this row is drawn.
    row.imagePath = path;
    m_rowImages.keep(path, image);
    return platform::noErr;
}

void PicGridModel::mSetAbortCacheReadThread(std::int32_t index)
{
    if (!m_listora || index < 0 || index >= m_listora->numOfItems())
        return;
    PicData& record = m_listora->getPicDataH()[index];
    record.thumbState = kNone;
    // The counter is chosen before visibleTask is cleared, as that field says which one was
    // raised. It stops at 0 because a relayout may already have reset it.
    std::int32_t& counter = record.visibleTask ? m_threadVisible : m_threadInvisible;
    counter = std::max(0, counter - 1);
    record.visibleTask = 0;
}

void PicGridModel::mChangeVisibleThreadTask(std::int32_t index)
{
    if (!m_listora || index < 0 || index >= m_listora->numOfItems())
        return;
    ++m_threadVisible;
    m_threadInvisible = std::max(0, m_threadInvisible - 1);
    // From here on, finishing or aborting the picture lowers the visible counter, to match the
    // move above.
    m_listora->getPicDataH()[index].visibleTask = 1;
}

} // namespace pictureview
