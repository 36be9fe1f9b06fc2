/*
 * Keeps a grid in step with a scan, from a page's arrival until its file and thumbnail are known.
 * A page enters the list under an image ID and takes a cell in the row table; resolving it swaps
 * the ID for a file path, after which it can only be found by that path. Changes to one page drop
 * just the image of the row that shows it, while insertions and deletions rebuild the whole table,
 * since cells hold record indices. New row layouts end in finishScanningRows, which sets the frame
 * and asks for a redraw.
 */
#include "pictureview/PicGridModel.h"
#include "pictureview/PicGridNeighbours.h"
#include "pictureview/PicGridStates.h"

namespace pictureview {

using platform::PicData;

void PicGridModel::mAddScanningImage(const QImage& page, std::int32_t imageID)
{
    if (!m_listora)
        return;
    if (m_listora->addScanningImage(page, imageID) == platform::noErr) {
        // The new page is taken to be the last record, so its index is the count less one.
        const std::int32_t index = m_listora->numOfItems() - 1;
        double height;
        const int columns = std::clamp(m_numOfListHori, 1, kMaxColumns);
        if (m_hasRowTable && !m_rows.empty()) {
            // Earlier pages keep their places: the page takes the first free cell.
            bool placed = false;
            for (std::size_t r = 0; r < m_rows.size() && !placed; ++r) {
                for (int c = 0; c < columns && !placed; ++c) {
                    // With 3 columns and rows {0, 1, 2} and {3, -1, -1}, page 4 goes to row 1,
                    // column 1. That row's stored image lacks the page and is deleted.
                    if (m_rows[r].items[std::size_t(c)] == -1) {
                        mDelete1LineImage(std::int32_t(r));
                        m_rows[r].items[std::size_t(c)] = index;
                        placed = true;
                    }
                }
            }
            // No cell was free, so a new row is added at the end with the page in its first cell.
            if (!placed) {
                ViewKeepEntry row;
                row.rowIndex = std::int32_t(m_rows.size());
                std::fill_n(row.items.begin(), columns, -1);
                row.items[0] = index;
                m_rows.push_back(std::move(row));
            }
            height = double(m_rows.size()) * m_split1Size.height();
        } else {
            buildPlainRows(m_listora->numOfItems(), 0);
            height = double(m_rows.size()) * m_split1Size.height();
        }
        finishScanningRows(height);
    }
    // Runs even when the page could not be added, so the counts passed on are the list's own in
    // either case.
    if (PicGridNeighbours* around = neighbours())
        around->mSetItemEntryNum(m_listora->numOfItems(), m_listora->numOfCheckedItems());
}

void PicGridModel::mRefreshScanningImages()
{
    if (!m_listora)
        return;
    m_rows.clear();
    // At least one row is kept for an empty list, which gives the next page a free cell to take.
    buildPlainRows(m_listora->numOfItems(), 0, 1);
    finishScanningRows(double(m_rows.size()) * m_split1Size.height());
    if (PicGridNeighbours* around = neighbours())
        around->mSetItemEntryNum(m_listora->numOfItems(), m_listora->numOfCheckedItems());
}

// Frames the grid for the pages' rows and shows its top. The grid is
// redrawn with the next frame rather than at once: a page step of a scan
// holds the window's thread no longer than it takes to list the page.
void PicGridModel::finishScanningRows(double contentHeight)
{
    // A single page gets a frame of just the visible size; otherwise the frame follows from the
    // height of the rows.
    if (m_listora->numOfItems() == 1) {
        m_frame = QRectF(QPointF(0, 0), m_visibleRect.size());
        m_contentViewSize = m_frame.size();
    } else {
        mSetPicViewFrame(contentHeight, true);
    }
    m_split1Size = m_layout.cellSize();
    m_maxPicSize = m_layout.pictureBoxSize();
    scrollPoint(QPointF(0, m_frame.height()));
    refreshVisibleBounds();
    setNeedsDisplay(m_visibleRect);
}

void PicGridModel::mResolveScanningImage(const platform::FSSpec& file, std::int32_t imageID)
{
    if (!m_listora || !m_listora->getPicDataH())
        return;
    platform::ListoraLock lock(m_listora);
    PicData* records = m_listora->getPicDataH();
    const std::int32_t count = m_listora->numOfItems();
    for (std::int32_t i = 0; i < count; ++i) {
        PicData& record = records[i];
        if (record.scanImageID != imageID)
            continue;
        record.pathNSStr = file.qpath();
        record.fileSpec = file;
        record.altFileSpec = file;
        record.displayName = QString::fromStdString(file.name);
        // From here on the page no longer answers to its image ID; mSetScanningThumbnail falls
        // back to the path set above.
        record.scanImageID = -1;
        const int columns = std::clamp(m_numOfListHori, 0, kMaxColumns);
        for (std::size_t r = 0; r < m_rows.size(); ++r) {
            const auto& items = m_rows[r].items;
            // Only the columns in use are searched. With a column count of 0 the range is empty
            // and no row matches.
            if (std::find(items.begin(), items.begin() + columns, i) != items.begin() + columns) {
                mDelete1LineImage(std::int32_t(r));
                break;
            }
        }
        return;
    }
}

bool PicGridModel::mSetScanningThumbnail(const platform::FSSpec& file, std::int32_t imageID, const QImage& thumbnail)
{
    if (!m_listora || !m_listora->getPicDataH())
        return false;
    platform::ListoraLock lock(m_listora);
    PicData* records = m_listora->getPicDataH();
    const std::int32_t count = m_listora->numOfItems();
    const QString path = file.qpath();
    std::int32_t index = -1;
    for (std::int32_t i = 0; i < count && index < 0; ++i) {
        // Another grid on the same list may have set it already.
        const QImage& shown = records[i].itemImage;
        // Copies of a QImage share their cache key, so a record already holding this very
        // thumbnail still matches, while one with a different picture under the same ID is passed
        // over.
        if (records[i].scanImageID == imageID && (shown.isNull() || shown.cacheKey() == thumbnail.cacheKey()))
            index = i;
    }
    // Reached without a match when the page was resolved before its thumbnail came; its ID is then
    // -1 and the path identifies it.
    for (std::int32_t i = 0; i < count && index < 0; ++i) {
        if (records[i].scanImageID == -1 && records[i].pathNSStr == path)
            index = i;
    }
    if (index < 0)
        return false;
    records[index].itemImage = thumbnail;
    // Also ends the queued state that mAwaitScanningThumbnail may have set.
    records[index].thumbState = gridstate::kNone;
    const int columns = std::clamp(m_numOfListHori, 0, kMaxColumns);
    for (std::size_t r = 0; r < m_rows.size(); ++r) {
        const auto& items = m_rows[r].items;
        if (std::find(items.begin(), items.begin() + columns, index) != items.begin() + columns) {
            mDelete1LineImage(std::int32_t(r));
            break;
        }
    }
    setNeedsDisplay(m_visibleRect);
    return true;
}

void PicGridModel::mAwaitScanningThumbnail(std::int32_t imageID)
{
    if (!m_listora || !m_listora->getPicDataH())
        return;
    platform::ListoraLock lock(m_listora);
    PicData* records = m_listora->getPicDataH();
    for (std::int32_t i = 0; i < m_listora->numOfItems(); ++i) {
        // Pages that already have a picture are left alone, so a late call does not queue them
        // again.
        if (records[i].scanImageID == imageID && records[i].itemImage.isNull())
            records[i].thumbState = gridstate::kQueued;
    }
}

void PicGridModel::mSortScanningImage(const QImage& page, std::int32_t imageID, std::int32_t sortOffset)
{
    if (!m_listora)
        return;
    // A page for the end can be appended, which leaves the cells of earlier pages alone. Any other
    // offset goes in through the list and needs the rows rebuilt.
    if (sortOffset == m_listora->numOfItems()) {
        mAddScanningImage(page, imageID);
        return;
    }
    m_listora->sortScanningImage(page, imageID, sortOffset);
    mRefreshScanningImages();
}

void PicGridModel::mDeleteScanningImages(std::int32_t keep)
{
    if (!m_listora)
        return;
    m_listora->deleteScanningImage(keep);
    // The table may still name records that are gone, so it is built again from the list.
    mRefreshScanningImages();
}

} // namespace pictureview
