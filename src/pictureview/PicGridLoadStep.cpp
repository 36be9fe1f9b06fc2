// Thumbnail loading of the memory-card and disk grids and the row-image
// cache: the idle step queues one picture at a time, visible ones first; a
// 0.1 s timer loads one thumbnail per tick into the image of its row, which
// is kept as a file so that a complete row is drawn from one picture.
#include "pictureview/PicGridLoadStep.h"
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

PicGridLoadStep::PicGridLoadStep(PicGridModel& grid)
    : m_grid(grid)
{
}

// Starts the counts afresh and registers the images the records still hold, so that the memory
// budget begins from what is really there. Requests already queued stay in the queue; tick()
// recognises outdated ones by their list age.
void PicGridLoadStep::reset()
{
    m_visible = 0;
    m_invisible = 0;
    m_thumbnails.clear();
    const PicData* records = m_grid.m_listora ? m_grid.m_listora->getPicDataH() : nullptr;
    for (std::int32_t i = 0; records && i < m_grid.m_listora->numOfItems(); ++i)
        m_thumbnails.held(i, records[i].thumbImage);
}

std::int32_t PicGridLoadStep::readingCount() const
{
    std::int32_t reading = 0;
    const PicData* records = m_grid.m_listora ? m_grid.m_listora->getPicDataH() : nullptr;
    for (std::int32_t i = 0; records && i < m_grid.m_listora->numOfItems(); ++i) {
        if (records[i].thumbState == kPlaceholder || records[i].thumbState == kQueued)
            ++reading;
    }
    return reading;
}

// A missing or empty list counts as fully read. Unreadable pictures count as read too, since
// show() ends them in kDone.
bool PicGridLoadStep::allRead() const
{
    const PicData* records = m_grid.m_listora ? m_grid.m_listora->getPicDataH() : nullptr;
    for (std::int32_t i = 0; records && i < m_grid.m_listora->numOfItems(); ++i) {
        if (records[i].thumbState != kDone)
            return false;
    }
    return true;
}

void PicGridLoadStep::idle()
{
    if (!isFileMode(core::gMFPGlobal.MediaMode) || !isFileMode(m_grid.m_mode) || !m_grid.m_listora)
        return;
    // A picture that is queued or still a placeholder ends the step, so a new request is made only
    // after the previous one was shown or aborted.
    if (!m_grid.window().canDraw() || readingCount() > 0)
        return;
    PicData* records = m_grid.m_listora->getPicDataH();
    const std::int32_t count = m_grid.m_listora->numOfItems();
    if (!records)
        return;
    // The first unloaded visible picture in list order...
    for (std::int32_t i = 0; i < count && m_visible + m_invisible < 1; ++i) {
        PicData& record = records[i];
        if (record.thumbState == kNone && record.itemRect.intersects(m_grid.m_visibleBounds)) {
            record.thumbState = kQueued;
            request(i);
            // Records which of the two counters was raised, so that show() and abort() lower the
            // same one.
            record.visibleTask = 1;
            ++m_visible;
        }
    }
    // ... else the first unloaded picture of the list.
    for (std::int32_t i = 0; i < count; ++i) {
        // A request made by the loop above has already raised the sum to 1, and then this loop
        // queues nothing.
        if (m_visible + m_invisible > 0 || m_invisible > 0)
            break;
        PicData& record = records[i];
        if (record.thumbState == kNone) {
            record.thumbState = kQueued;
            request(i);
            record.visibleTask = 0;
            ++m_invisible;
        }
    }
}

void PicGridLoadStep::request(std::int32_t index)
{
    if (!m_queue.started())
        m_drawing = false;
    m_queue.request(index, m_grid.m_listAge);
    // The task number is the index plus one, so that 0 can mean no task: picture 0 gets 1. tick()
    // sets it back to 0.
    if (m_grid.m_listora && index >= 0 && index < m_grid.m_listora->numOfItems())
        m_grid.m_listora->getPicDataH()[index].loadTaskID = std::uintptr_t(index) + 1;
    decodeAhead();
}

std::vector<std::int32_t> PicGridLoadStep::nextToLoad(std::size_t count) const
{
    std::vector<std::int32_t> next;
    const PicData* records = m_grid.m_listora ? m_grid.m_listora->getPicDataH() : nullptr;
    const std::int32_t total = records ? m_grid.m_listora->numOfItems() : 0;
    // Keeps the order and drops repeats, as one picture can be both queued and unloaded. With room
    // for three, 7 queued, 4 and 5 visible and 0 elsewhere, the result is 7, 4, 5.
    auto add = [&](std::int32_t index) {
        if (next.size() < count && std::find(next.begin(), next.end(), index) == next.end())
            next.push_back(index);
    };
    // The queued requests first, then what the idle step queues after them:
    // the unloaded visible pictures in list order, then the other unloaded ones.
    for (const auto& [index, age] : m_queue.requests()) {
        if (age == m_grid.m_listAge && index >= 0 && index < total)
            add(index);
    }
    for (std::int32_t i = 0; i < total && next.size() < count; ++i) {
        if (records[i].thumbState == kNone && records[i].itemRect.intersects(m_grid.m_visibleBounds))
            add(i);
    }
    for (std::int32_t i = 0; i < total && next.size() < count; ++i) {
        if (records[i].thumbState == kNone)
            add(i);
    }
    return next;
}

void PicGridLoadStep::decodeAhead()
{
    if (!m_grid.m_storageCache || !m_grid.m_listora)
        return;
    const PicData* records = m_grid.m_listora->getPicDataH();
    std::vector<PicGridDecodes::Wanted> wanted;
    // Without records nextToLoad() returns nothing, so the null pointer is not used. The wanted
    // quality is part of each entry, because one picture can be decoded at either quality.
    for (const std::int32_t index : nextToLoad(PicGridDecodes::kDepth))
        wanted.emplace_back(records[index].cacheIndex, wantsBetterThumbnail(records[index]));
    m_decodes.want(*m_grid.m_storageCache, wanted);
}

const platform::ThumbnailDecode* PicGridLoadStep::decodeOf(std::int32_t index) const
{
    if (!m_grid.m_storageCache || !m_grid.m_listora || index < 0 || index >= m_grid.m_listora->numOfItems())
        return nullptr;
    const PicData& record = m_grid.m_listora->getPicDataH()[index];
    // The pair has to be built just as in decodeAhead(), or a decode under way is not found. It
    // changes once kQualityLoaded is set, so show() looks the decode up before setting that flag.
    return m_decodes.find(*m_grid.m_storageCache, {record.cacheIndex, wantsBetterThumbnail(record)});
}

// True only at size level 4 and until the first attempt: show() sets kQualityLoaded even when that
// attempt fails.
bool PicGridLoadStep::wantsBetterThumbnail(const PicData& record) const
{
    return core::gMFPGlobal.thumbnailSizeLevel == 4 && (record.qualityFlags & PicData::kQualityWanted) &&
        !(record.qualityFlags & PicData::kQualityLoaded);
}

// Serves one request: checks that it is still current, shows its picture or puts the request back,
// then starts the decodes for those that follow.
void PicGridLoadStep::tick()
{
    PicGridLoadQueue::Request request;
    // m_drawing is tested first, so a tick that arrives during another one returns without taking
    // a request off the queue.
    if (m_drawing || !m_queue.takeNext(request))
        return;
    m_drawing = true;
    // Plain copies: lambdas below capture them (a structured binding cannot be captured everywhere).
    const auto index = request.first;
    const auto age = request.second;

    auto visibleIn = [&](const QRectF& bounds) {
        QRectF cell;
        m_grid.mGetItemDestRect(index, cell);
        return cell.intersects(bounds);
    };
    // This also updates m_visibleBounds, so the test before it sees the bounds as last known and
    // this one sees them after any scrolling.
    auto freshlyVisible = [&] {
        m_grid.refreshVisibleBounds();
        return visibleIn(m_grid.m_visibleBounds);
    };

    bool load = true;
    // An outdated request is aborted. So is one for a picture that has just scrolled out of sight,
    // which lets idle() choose a visible one instead. A picture that was out of sight before and
    // still is gets loaded all the same, and one that has come into sight moves to the visible
    // count first.
    if (visibleIn(m_grid.m_visibleBounds)) {
        if (age != m_grid.m_listAge || !freshlyVisible()) {
            abort(index);
            load = false;
        }
    } else if (age != m_grid.m_listAge) {
        abort(index);
        load = false;
    } else if (freshlyVisible()) {
        becameVisible(index);
    }
    const platform::ThumbnailDecode* decode = load ? decodeOf(index) : nullptr;
    const bool decoding = decode && !decode->isFinished();
    // The order matters: show() is not called while the decode is running. With no decode at all
    // show() is called and gets the thumbnail without one.
    if (load && (decoding || !show(index, age))) {
        // The picture is still being decoded, or another load step or a
        // drawing pass holds the grid: the request waits for the next tick
        // instead of spinning on this one.
        m_queue.putBack(request);
        // Left set, this would turn away each later tick.
        m_drawing = false;
        return;
    }
    if (m_grid.m_listora) {
        PicData* records = m_grid.m_listora->getPicDataH();
        // Aborted requests come here too. The index may belong to an older, longer list, so it is
        // compared with the records' task numbers and not used to address one.
        for (std::int32_t i = 0; records && i < m_grid.m_listora->numOfItems(); ++i) {
            if (records[i].loadTaskID == std::uintptr_t(index) + 1)
                records[i].loadTaskID = 0;
        }
    }
    // The pictures that follow are decoded now, so that the next ticks find them ready.
    decodeAhead();
    m_drawing = false;
}

// Returns true when the request is finished, which includes one that no longer fits the list, and
// false only when the grid is busy and the request has to be tried again.
bool PicGridLoadStep::show(std::int32_t index, std::uint32_t listAge)
{
    if (!m_grid.m_listora || listAge != m_grid.m_listAge || index < 0 || index >= m_grid.m_listora->numOfItems())
        return true;
    if (m_grid.m_threadCallBackBusy)
        return false;
    // Holds off mSizeSliderAct(), which would rebuild the rows while `row` points into them.
    // m_viewKeepBusy may already be set by a caller, so it is cleared at the end only if it was
    // set here.
    m_grid.m_threadCallBackBusy = true;
    const bool lockedHere = !m_grid.m_viewKeepBusy;
    m_grid.m_viewKeepBusy = true;
    platform::ListoraLock lock(m_grid.m_listora);
    PicData* records = m_grid.m_listora->getPicDataH();
    PicData& record = records[index];
    PicGridNeighbours* around = m_grid.neighbours();

    if (m_grid.m_isNetwork && record.toolTipText.isNull())
        m_grid.mSetToolTipToData(records, index);

    QImage image;
    // Starts as an error, so that a grid without a storage cache takes the branch for unreadable
    // pictures.
    platform::OSErr result = platform::fnfErr;
    if (m_grid.m_storageCache) {
        // A decode still running is not used.
        const platform::ThumbnailDecode* ahead = decodeOf(index);
        if (ahead && !ahead->isFinished())
            ahead = nullptr;
        if (wantsBetterThumbnail(record)) {
            result = platform::NSImageImporter::getNSImageThumbnailRequiredQualityAt(
                *m_grid.m_storageCache, record.cacheIndex, image, ahead);
            // Set whatever the result, so the better thumbnail is tried once and not again at each
            // load.
            record.qualityFlags |= PicData::kQualityLoaded;
        } else {
            result = platform::NSImageImporter::getNSImageThumbnailAt(
                *m_grid.m_storageCache, record.cacheIndex, image, ahead);
        }
        m_decodes.forget(ahead);
    }

    std::int32_t rowNumber = -1;
    ViewKeepEntry* row = m_grid.rowHolding(index, &rowNumber);
    if (result == platform::noErr && !image.isNull()) {
        if (around)
            around->updateImageInSelectedImageViewIfNeed(record.pathNSStr, image);
        if (around && !record.pathNSStr.isEmpty() && around->hasImageInSelectedImageView(record.pathNSStr))
            record.checked = 1;
        if (row)
            drawIntoRow(*row, index, image, false);
        m_grid.mSetFlagIfReadPDF(index);
        record.pixelSize = PointSize(image);
        record.sizeKnown = 1;
        record.thumbImage = image;
        keepThumbnail(index);
    } else {
        // The selected-image view finds pictures by path, so a record without one gets it from the
        // storage cache for the removal.
        QString path = record.pathNSStr;
        platform::FSSpec file;
        if (path.isEmpty() && m_grid.m_storageCache &&
            m_grid.m_storageCache->GetFSSpecAt(record.cacheIndex, 0, 1, file) == platform::noErr)
            path = file.qpath();
        if (around && !path.isEmpty())
            around->removeImageFromSelectedImageView(path);
        record.status = PicData::kThumbnailUnreadable;
        record.checked = 0;
        if (around)
            around->mSetItemEntryNum(m_grid.m_listora->numOfPicDataHEntry(), m_grid.m_listora->numOfCheckedItems());
        const QImage& invalid = PicGridArtwork::shared().invalidPicIcon;
        if (row)
            drawIntoRow(*row, index, invalid, true);
        record.pixelSize = PointSize(invalid);
        record.sizeKnown = 1;
        // The icon is drawn into the row only, and the record keeps no image. Its state still
        // becomes kDone, so idle() does not ask for the unreadable picture again.
        record.thumbImage = QImage();
        m_thumbnails.held(index, record.thumbImage);
    }
    // Set before the rows are checked below: mCheckLineImageComplete() accepts a cell only if its
    // record is kDone and its itemDrawn is 1.
    record.thumbState = kDone;

    if (row) {
        const int columns = std::clamp(m_grid.m_numOfListHori, 0, kMaxColumns);
        ++row->loadedCount;
        for (int c = 0; c < columns; ++c) {
            if (row->items[std::size_t(c)] == index)
                row->itemDrawn[std::size_t(c)] = 1;
        }
        m_grid.setNeedsDisplay(row->rowRect);
        for (std::int32_t r = 0; r <= rowNumber; ++r)
            m_grid.mCheckLineImageComplete(m_grid.m_rows[std::size_t(r)]);
    }
    // A count already reset by a relayout stays at 0.
    std::int32_t& counter = record.visibleTask ? m_visible : m_invisible;
    counter = std::max(0, counter - 1);
    if (lockedHere)
        m_grid.m_viewKeepBusy = false;
    m_grid.m_threadCallBackBusy = false;
    return true;
}

// Registers the image the record now holds, so thumbImage has to be assigned first. If the total
// is over the budget, images are dropped from records until the next need.
void PicGridLoadStep::keepThumbnail(std::int32_t index)
{
    if (!m_grid.m_listora || index < 0 || index >= m_grid.m_listora->numOfItems())
        return;
    PicData* records = m_grid.m_listora->getPicDataH();
    m_thumbnails.held(index, records[index].thumbImage);
    if (m_thumbnails.heldBytes() <= m_thumbnails.budget())
        return;
    // The screen and a screen's height above and below it stay.
    const double screen = m_grid.m_visibleBounds.height();
    // With visible bounds from 1000 to 1400 the kept range runs from 600 to 1800.
    const QRectF nearby = m_grid.m_visibleBounds.adjusted(0, -screen, 0, screen);
    const double middle = m_grid.m_visibleBounds.center().y();
    const std::int32_t count = m_grid.m_listora->numOfItems();
    // Gives -1 for an index outside the list, 0 for a cell in the kept range and at least 1 for
    // others, so that a distant cell cannot pass for a near one. With the middle at 1200, a cell
    // centred at 2500 gives 1300.
    const auto distance = [&](std::int32_t i) {
        if (i < 0 || i >= count)
            return -1.0;
        QRectF cell;
        m_grid.mGetItemDestRect(i, cell);
        return cell.intersects(nearby) ? 0.0 : std::max(1.0, std::abs(cell.center().y() - middle));
    };
    const auto currentKey = [&](std::int32_t i) {
        // 0 stands for a record without an image; a QImage's cacheKey changes when its contents
        // do.
        return i >= 0 && i < count && !records[i].thumbImage.isNull() ? records[i].thumbImage.cacheKey() : qint64(0);
    };
    for (const std::int32_t i : m_thumbnails.overBudget(distance, currentKey))
        records[i].thumbImage = QImage();
}

// Unreadable pictures are also kDone without an image, and only takeDropped() tells them from
// dropped ones. It is asked last, so the mark is used up only when the picture really goes back to
// kNone for idle() to load.
void PicGridLoadStep::reloadIfDropped(PicData& record, std::int32_t index)
{
    if (record.thumbState == kDone && record.thumbImage.isNull() && m_thumbnails.takeDropped(index))
        record.thumbState = kNone;
}

void PicGridLoadStep::drawIntoRow(ViewKeepEntry& row, std::int32_t index, const QImage& image, bool picIsOrgSize)
{
    const QRectF source = m_grid.mGet1LineSrcRect();
    QImage rowImage;
    if (!row.imagePath.isNull())
        rowImage = m_grid.m_rowImages.read(row.imagePath);
    // A row image that is missing, or that has another size since a relayout, is replaced by a
    // white one. Otherwise the pictures already drawn in it are kept.
    if (rowImage.size() != source.size().toSize()) {
        rowImage = QImage(source.size().toSize(), QImage::Format_RGB32);
        rowImage.fill(Qt::white);
    }
    const QSizeF size = PointSize(image);
    QRectF cell, picture, checkBox;
    m_grid.mGetItemRectInfo(index, &size, picIsOrgSize, cell, picture, checkBox);
    row.rowRect = QRectF(0, cell.y(), rowImage.width(), rowImage.height());
    // The row image covers a single row, so the cell keeps its x but starts at y 0: a cell at
    // (200, 1500) becomes (200, 0).
    const QRectF area(cell.x(), 0, cell.width(), cell.height());
    QRectF dest;
    m_grid.mGetPicDestRect(&size, picIsOrgSize, area, dest, checkBox);
    {
        QPainter painter(&rowImage);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Clears this cell alone, so that a smaller picture leaves nothing of an earlier one and
        // the neighbouring cells stay.
        painter.fillRect(inRowImage(area, rowImage.height()), Qt::white);
        DrawImagePart(painter, inRowImage(dest, rowImage.height()), image, QRectF(QPointF(0, 0), size));
    }
    // Worked out from the address, so `row` has to be an element of m_rows and not a copy. The old
    // image goes first, because saving stores a new path in the row.
    const auto rowNumber = std::int32_t(&row - m_grid.m_rows.data());
    m_grid.mDelete1LineImage(rowNumber);
    m_grid.mSaveLineImage(rowImage, row);
}

// Returns the picture to kNone, so that idle() can choose it again. The counter is picked by
// visibleTask before that is cleared, and it stops at 0 because reset() may already have zeroed
// it.
void PicGridLoadStep::abort(std::int32_t index)
{
    if (!m_grid.m_listora || index < 0 || index >= m_grid.m_listora->numOfItems())
        return;
    PicData& record = m_grid.m_listora->getPicDataH()[index];
    record.thumbState = kNone;
    std::int32_t& counter = record.visibleTask ? m_visible : m_invisible;
    counter = std::max(0, counter - 1);
    record.visibleTask = 0;
}

// Moves the request from one count to the other. visibleTask has to follow, or show() would later
// lower the wrong counter and leave m_visible at 1, which would keep idle() from queuing more.
void PicGridLoadStep::becameVisible(std::int32_t index)
{
    if (!m_grid.m_listora || index < 0 || index >= m_grid.m_listora->numOfItems())
        return;
    ++m_visible;
    m_invisible = std::max(0, m_invisible - 1);
    m_grid.m_listora->getPicDataH()[index].visibleTask = 1;
}

} // namespace pictureview
