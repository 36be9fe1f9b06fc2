/*
 * Keeps the grid's base state: its viewport, access to the bound list, the row image files, and
 * the check for pictures whose files have gone. The list may be null, and the accessors then
 * answer 0, -1 or null. Rows refer to records by index, so the check walks the row table, looks up
 * the records in the list and tests their files. When a record changes its validity there, its row
 * image and tool tip go with it, so that nothing drawn earlier outlives the change.
 */
#include "pictureview/PicGridModel.h"

#include "core/settings/MFPGlobal.h"
#include "pictureview/PicGridNeighbours.h"
#include "platform/fundora/FileUtil.h"
#include "platform/ingesta/CIngesta.h"
#include "platform/ingesta/NSImageImporter.h"

#include <QFileInfo>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <set>

namespace pictureview {

using platform::PicData;

namespace {

// Every living grid, for the lists that name one as their parent view.
std::set<const PicGridModel*>& livingGrids()
{
    // A static inside the function is made on first use, so it is ready even for a grid created
    // while other static objects are being set up.
    static std::set<const PicGridModel*> grids;
    return grids;
}

} // namespace

// The pointer is only compared with the registered addresses, so that of a grid already destroyed
// gives null and is not followed. It has to be the address of the PicGridModel itself, since a
// void pointer carries no type to adjust it by.
PicGridModel* PicGridModel::gridOfListParent(const void* view)
{
    const auto found = livingGrids().find(static_cast<const PicGridModel*>(view));
    return found == livingGrids().end() ? nullptr : const_cast<PicGridModel*>(*found);
}

PicGridModel::PicGridModel(PicGridWindow& window)
    : m_window(window)
{
    livingGrids().insert(this);
}

PicGridModel::~PicGridModel()
{
    livingGrids().erase(this);
}

void PicGridModel::initWithFrame(const QRectF& frame)
{
    // The origin of the frame passed in is dropped; only its size counts.
    m_frame = QRectF(QPointF(0, 0), frame.size());
    m_visibleRect = m_frame;
    m_contentViewSize = m_frame.size();
    mExe_SetViewPartBaseSize();
    m_numOfListHori = columnsForWidth(m_frame.width());
    m_split1Size = m_layout.cellSize();
    m_maxPicSize = m_layout.pictureBoxSize();
    m_dateArrayForTreeView.clear();
    m_currentHistorySortKind = -1;
}

// The height can only grow here: a grid 900 high stays so in a viewport of 600, while one 400 high
// becomes 600 and fills it. The closing scrollPoint brings the old position into the new range.
void PicGridModel::resizeViewport(const QSizeF& size)
{
    m_visibleRect.setSize(size);
    m_frame.setWidth(size.width());
    m_frame.setHeight(std::max(m_frame.height(), size.height()));
    scrollPoint(m_visibleRect.topLeft());
}

void PicGridModel::scrollPoint(const QPointF& point)
{
    // As y grows upwards, 0 shows the bottom and the highest value shows the first row: 900 high
    // with 600 visible allows 0 to 300. For a grid shorter than the view the range shrinks to 0,
    // which also keeps the bounds of the clamp in order.
    const double highest = std::max(0.0, m_frame.height() - m_visibleRect.height());
    m_visibleRect.moveTopLeft(QPointF(0, std::clamp(point.y(), 0.0, highest)));
}

PicGridNeighbours* PicGridModel::neighbours() const
{
    return m_neighbours ? m_neighbours : PicGridNeighbours::installed();
}

void PicGridModel::display()
{
    m_window.display();
}

void PicGridModel::setNeedsDisplay(const QRectF& rect)
{
    m_window.setNeedsDisplay(rect);
}

std::uint32_t PicGridModel::ticks() const
{
    return m_window.tickCount();
}

void PicGridModel::removeToolTip(PicData& record)
{
    if (record.toolTipTag)
        m_window.removeToolTip(record.toolTipTag);
    // A tag of 0 means none, so a second call does not hand the window a tag it has already
    // removed.
    record.toolTipTag = 0;
}

// ---- The bound list and counts.

PicData* PicGridModel::mGetPicDataH(std::int32_t* count)
{
    // The count may be left out by passing null. Without a list it becomes 0 and the array is
    // null.
    if (count)
        *count = m_listora ? m_listora->numOfPicDataHEntry() : 0;
    return m_listora ? m_listora->getPicDataH() : nullptr;
}

std::int32_t PicGridModel::mGetTopSelectedPicDataNum() const
{
    return m_listora ? m_listora->selectedTopItem() : -1;
}
std::int32_t PicGridModel::mGetNumOfItem() const
{
    return m_listora ? m_listora->numOfPicDataHEntry() : 0;
}
std::int32_t PicGridModel::mGetNumOfCheckedItem() const
{
    return m_listora ? m_listora->numOfCheckedItems() : 0;
}
std::int32_t PicGridModel::mGetNumOfSelectedItem() const
{
    return m_listora ? m_listora->numOfSelectedItems() : 0;
}

std::int32_t PicGridModel::mGetNumOfValidItem() const
{
    if (!m_listora || !m_listora->getPicDataH())
        return 0;
    platform::ListoraLock lock(m_listora);
    // Fetched again now that the lock is held, so that the counting uses the array as it stands
    // under the lock.
    const PicData* records = m_listora->getPicDataH();
    return std::int32_t(std::count_if(
        records, records + m_listora->numOfItems(), [](const PicData& record) { return record.isValid(); }));
}

bool PicGridModel::mQueryAllItemsInvalid() const
{
    // An empty or unbound list has no valid item and so answers true as well.
    return mGetNumOfValidItem() == 0;
}

bool PicGridModel::mExistScanCache(std::int32_t index)
{
    // An index outside the list answers true, so that it is not taken for a lost file.
    if (!m_listora || index < 0 || index >= m_listora->numOfItems())
        return true;
    PicData& record = m_listora->getPicDataH()[index];
    // The spec is made from the path when first needed and kept in the record for later checks. A
    // record with neither answers false below.
    if (record.fileSpec.isNone() && !record.pathNSStr.isEmpty())
        record.fileSpec = platform::FSSpec::fromPath(record.pathNSStr);
    return !record.fileSpec.isNone() && platform::CheckExists(record.fileSpec) == platform::noErr;
}

// Removes the row's image file and its copy in memory. The path is the key of the memory copy, so
// it is nulled last; a null path then marks the row as having no image, and a repeated call does
// nothing.
void PicGridModel::mDelete1LineImage(std::int32_t row)
{
    if (row < 0 || std::size_t(row) >= m_rows.size())
        return;
    ViewKeepEntry& entry = m_rows[std::size_t(row)];
    if (entry.imagePath.isNull())
        return;
    std::error_code ignored; // a file that cannot be removed stays where it is
    std::filesystem::remove(std::filesystem::path(entry.imagePath.toStdString()), ignored);
    m_rowImages.forget(entry.imagePath);
    entry.imagePath = QString();
}

void PicGridModel::mFlushLineImage()
{
    for (std::size_t row = 0; row < m_rows.size(); ++row)
        mDelete1LineImage(std::int32_t(row));
}

void PicGridModel::mRemoveAllToolTips()
{
    if (m_listora && m_listora->getPicDataH()) {
        platform::ListoraLock lock(m_listora);
        PicData* records = m_listora->getPicDataH();
        // The records give up their tags before the window drops all tool tips; otherwise they
        // would keep tags that the window no longer knows.
        for (std::int32_t i = 0; i < m_listora->numOfItems(); ++i)
            removeToolTip(records[i]);
    }
    m_window.removeAllToolTips();
}

void PicGridModel::mSetFlagIfReadPDF(std::int32_t index)
{
    if (!m_listora || index < 0 || index >= m_listora->numOfItems())
        return;
    PicData& record = m_listora->getPicDataH()[index];
    platform::FSSpec file = record.fileSpec;
    // A record without a file name takes its file from the import object by cacheIndex. This fills
    // the local copy only; the record's own spec stays as it was.
    if (file.name.empty() && m_storageCache)
        m_storageCache->GetFSSpecAt(record.cacheIndex, 0, 0, file);
    if (platform::CIngesta::GetFileTypeStatic(file) != platform::kTypePDF)
        return;
    platform::ListoraLock lock(m_listora);
    // 1 stands for a single page and 2 for every other result, so 12 pages give 2, and so does a
    // count of 0.
    record.pdfKind = platform::NSImageImporter::getPDFNumOfPages(file) == 1 ? 1 : 2;
}

void PicGridModel::resetLoader(bool touchRecords)
{
    // Load requests are kept with the list age they were made at, so raising it tells old requests
    // from those for the list as it now is.
    ++m_listAge;
    m_threadCallBackBusy = false;
    // Records may have been made anew or put in another order: the
    // thumbnails they hold are counted afresh.
    m_loadStep.reset();
    PicData* records = m_listora ? m_listora->getPicDataH() : nullptr;
    if (!touchRecords || !m_listora)
        return;
    for (std::int32_t i = 0; records && i < m_listora->numOfItems(); ++i) {
        // States 1 and 2 go back to 0, since loading starts over; a record in another state, such
        // as 3, keeps it.
        if (records[i].thumbState == 1 || records[i].thumbState == 2)
            records[i].thumbState = 0;
    }
}

// ---- The validity check.

namespace {

bool existsForFileManager(const QString& path)
{
    // The canonical path follows symbolic links and is empty when the target does not exist, so a
    // link to a removed file counts as gone.
    const QString resolved = QFileInfo(path).canonicalFilePath();
    return !resolved.isEmpty() && QFileInfo::exists(resolved);
}

} // namespace

// Answers true when a picture was found gone; one that came back changes its record but not the
// answer. The pointers passed pick the records looked at in the rows: the checked count alone
// takes checked ones, the selected count alone selected ones, both or neither takes either kind.
// In the time-sliced modes the counts cover only the rows visited by this call.
bool PicGridModel::mIsCacheDBInvalid(std::int32_t* numOfValidCheckedData, std::int32_t* numOfValidSelectedData)
{
    bool gone = false;
    bool changed = false;
    PicGridNeighbours* around = neighbours();

    // The image list first: pictures gone from under it leave it, and this
    // grid's records of them turn invalid.
    // Without the browser's neighbours there is no image list to test.
    if (around && around->imageListPicView() != this) {
        QStringList tested;
        // The checked count has the whole image list tested, the selected count alone just its
        // selected path. With neither pointer nothing is tested here.
        if (numOfValidCheckedData)
            tested = around->imageListPaths();
        else if (numOfValidSelectedData && !around->imageListSelectedPath().isEmpty())
            tested.push_back(around->imageListSelectedPath());
        QStringList missing;
        for (const QString& path : tested) {
            if (!path.isEmpty() && !existsForFileManager(path)) {
                missing.push_back(path);
                gone = true;
            }
        }
        for (const QString& path : missing) {
            around->removeImageFromSelectedImageView(path);
            std::int32_t count = 0;
            PicData* records = mGetPicDataH(&count);
            // The loop goes on after a match, so that further records with the same path are
            // marked too.
            for (std::int32_t i = 0; records && i < count; ++i) {
                if (records[i].pathNSStr == path) {
                    // Out of the image list means unchecked: the task actions
                    // must not act on a picture that is gone.
                    records[i].status = PicData::kFileGone;
                    records[i].checked = 0;
                    changed = true;
                }
            }
        }
        if (gone) {
            // The records were found by path, not by row, so every row image is dropped.
            mFlushLineImage();
            display();
        }
    }

    // Zeroed before the early return below, so that the caller gets defined counts even without a
    // list or row table.
    if (numOfValidCheckedData)
        *numOfValidCheckedData = 0;
    if (numOfValidSelectedData)
        *numOfValidSelectedData = 0;
    if (!m_listora || !m_listora->getPicDataH() || !m_hasRowTable)
        return gone;

    // Only the call that found the mark clear takes it away at the end; a call made while it is
    // already set leaves it to its holder.
    const bool lockedHere = !m_viewKeepBusy;
    m_viewKeepBusy = true;
    platform::ListoraLock lock(m_listora);
    PicData* records = m_listora->getPicDataH();
    const std::int32_t count = m_listora->numOfItems();
    const bool onlyChecked = numOfValidCheckedData && !numOfValidSelectedData;
    const bool onlySelected = numOfValidSelectedData && !numOfValidCheckedData;
    const std::int32_t mediaMode = core::gMFPGlobal.MediaMode;
    const bool scanModes = mediaMode == core::kMediaDocument || mediaMode == core::kMediaFilm;
    // Keeps the column index below kMaxColumns. Before initWithFrame the column number is 0, and
    // no cell is visited.
    const int columns = std::clamp(m_numOfListHori, 0, kMaxColumns);

    auto visitRow = [&](std::int32_t row) {
        ViewKeepEntry& entry = m_rows[std::size_t(row)];
        for (int c = 0; c < columns; ++c) {
            const std::int32_t index = entry.items[std::size_t(c)];
            // Skips cells that hold no index into the present list.
            if (index < 0 || index >= count)
                continue;
            PicData& record = records[index];
            const bool examined = onlyChecked ? bool(record.checked)
                : onlySelected                ? bool(record.selected)
                                              : (record.checked || record.selected);
            if (!examined)
                continue;
            bool exists;
            if (scanModes) {
                exists = mExistScanCache(index);
            } else {
                platform::FSSpec spec;
                // A record without a path counts as gone here, while the scan modes above can also
                // go by its file spec.
                exists = !record.pathNSStr.isEmpty() &&
                    platform::mfp_File_MakeFSSpecFromPathNSStr(record.pathNSStr, spec) == platform::noErr;
            }
            // A picture that went or came back leaves the image list and is drawn anew.
            auto turn = [&](std::int32_t status) {
                if (around && !record.pathNSStr.isEmpty())
                    around->removeImageFromSelectedImageView(record.pathNSStr);
                record.status = status;
                mDelete1LineImage(row);
                removeToolTip(record);
                record.toolTipText = QString();
                setNeedsDisplay(entry.rowRect);
                changed = true;
            };
            if (!exists) {
                // Only a valid record turns, so a picture already marked as gone is not reported
                // again by the next check. The checked mark is cleared here and not in the lambda,
                // which also serves pictures that come back.
                if (record.status == PicData::kValid) {
                    turn(PicData::kFileGone);
                    record.checked = 0;
                    gone = true;
                }
                continue;
            }
            // A returned picture goes on to the counting below, but turning valid does not check
            // it again.
            if (record.status == PicData::kFileGone)
                turn(PicData::kValid);
            if (record.checked && numOfValidCheckedData)
                ++*numOfValidCheckedData;
            if (record.selected && numOfValidSelectedData)
                ++*numOfValidSelectedData;
        }
    };

    const auto rowCount = std::int32_t(m_rows.size());
    // The scan modes visit every row in one call. In a mode that neither branch names no row is
    // visited, and the counts stay 0.
    if (scanModes) {
        for (std::int32_t row = 0; row < rowCount; ++row)
            visitRow(row);
    } else if (mediaMode == core::kMediaMemoryCard || mediaMode == core::kMediaDisk) {
        // Time-sliced: half a second per call, the next call goes on from there.
        if (m_invalidCacheCheckIndex >= rowCount)
            m_invalidCacheCheckIndex = 0;
        const std::uint32_t start = ticks();
        // The unsigned difference holds even when the tick counter wraps: a start of 0xFFFFFFF0
        // and a present value of 5 give 21. The index is raised only after a visit, so it names
        // the next row to check.
        while (m_invalidCacheCheckIndex < rowCount && ticks() - start <= 30) {
            visitRow(m_invalidCacheCheckIndex);
            ++m_invalidCacheCheckIndex;
        }
    }

    if (lockedHere)
        m_viewKeepBusy = false;
    if (changed) {
        mRemoveAllToolTips();
        // Checked marks may have been cleared above, so the neighbours get the new totals.
        if (around)
            around->mSetItemEntryNum(m_listora->numOfPicDataHEntry(), m_listora->numOfCheckedItems());
    }
    return gone;
}

} // namespace pictureview
