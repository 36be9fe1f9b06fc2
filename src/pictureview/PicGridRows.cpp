/*
 * Turns the list's flat block of records into the row table the grid works from, and sorts that
 * block. Cells hold record indices, so a new record order makes the table stale: mSort fills in
 * missing names and dates, orders pointers to the records, has the list reorder its block and then
 * builds the rows again. Date sorts and search results go through mMakeViewKeepHEntry, which can
 * add separator rows; other sorts get plain rows. The height that results sets the frame, and the
 * scroll position and item rectangles follow from it.
 */
#include "pictureview/PicGridModel.h"

#include "platform/fundora/Strings.h"
#include "platform/ingesta/CIngesta.h"

#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <algorithm>

namespace pictureview {

using platform::DateTimeRec;
using platform::PicData;

namespace {

// The labels under the thumbnails: the user font at 10 points.
QSizeF measureLabel(const QString& name)
{
    // Font metrics need a QGuiApplication; without one the result is a default QSizeF, which is
    // invalid (-1 by -1) rather than zero.
    if (!qGuiApp)
        return {};
    QFont font = QGuiApplication::font();
    font.setPointSizeF(10);
    return QFontMetricsF(font).size(Qt::TextSingleLine, name);
}

} // namespace

double PicGridModel::rowHeight(const ViewKeepEntry& row) const
{
    return row.separator ? kSeparatorHeight : m_split1Size.height();
}

// ---- Names and dates.

void PicGridModel::fillName(PicData& record, bool failureInvalidates)
{
    // The path wins over the import object's name. If neither gives a name, the old name and label
    // size stay as they were, and the status changes only when the caller asked for that.
    if (!record.pathNSStr.isEmpty()) {
        record.displayName = QFileInfo(record.pathNSStr).fileName();
    } else {
        platform::Str255 name;
        if (!m_storageCache || m_storageCache->GetNameAt(record.cacheIndex, name) != platform::noErr) {
            if (failureInvalidates)
                record.status = PicData::kPathUnavailable;
            return;
        }
        record.displayName = platform::mfp_Str_PStr2NSStr(name);
    }
    record.labelSize = measureLabel(record.displayName);
}

void PicGridModel::fillDate(PicData& record)
{
    // Zero stands for a date not read yet, so a failed read leaves zero and is tried again on the
    // next call.
    if (record.dateSecs != 0 || !m_storageCache)
        return;
    QDateTime date;
    if (m_storageCache->GetDateAt(record.cacheIndex, date) == platform::noErr)
        record.dateSecs = platform::DateTimeToSeconds(date);
}

// ---- The row table.

double PicGridModel::mMakeViewKeepHEntry(PicData* records, const QVariantList* /*container*/)
{
    const std::int32_t count = records && m_listora ? m_listora->numOfItems() : 0;
    const std::int32_t columns = std::clamp(m_numOfListHori, 1, kMaxColumns);
    const double cellH = m_split1Size.height();
    platform::ListoraLock lock(m_listora);

    // Counting.
    std::int32_t rowCount = 0;
    double height = 0;
    m_dateArrayForTreeView.clear();
    GroupedRows grouped;
    if (m_hasLabel) {
        grouped = GroupRecords(records, count, columns, cellH, m_separateMode, &m_dateArrayForTreeView);
        rowCount = grouped.rowCount;
        height = grouped.height;
    } else {
        // Rounds up so that a part-filled last row counts: 7 records in 3 columns give (7 + 2) / 3
        // = 3 rows.
        rowCount = (count + columns - 1) / columns;
        height = rowCount * cellH;
    }

    m_rows.clear();
    if (m_hasSearchResultLabel) {
        ++rowCount;
        height += kSeparatorHeight;
    }
    m_rows.assign(std::size_t(rowCount), ViewKeepEntry {});
    m_hasRowTable = true;
    for (std::int32_t r = 0; r < rowCount; ++r) {
        m_rows[std::size_t(r)].rowIndex = r;
        // -1 marks an empty cell. Only the first `columns` slots are set here, so code that looks
        // for a record or a free cell must stop there.
        std::fill_n(m_rows[std::size_t(r)].items.begin(), columns, -1);
    }

    if (m_hasLabel) {
        std::int32_t row = -1;
        std::int32_t cell = 0;
        for (std::int32_t i = 0; i < count; ++i) {
            // A group start takes two rows, the separator and an item row whose first cell is this
            // record. The first record has to open a group, because `row` is still -1 and the
            // other branches would index with it or skip the separator.
            if (grouped.opensGroup[std::size_t(i)]) {
                ViewKeepEntry& separator = m_rows[std::size_t(++row)];
                separator.separator = 1;
                separator.groupDate = platform::SecondsToDate(records[i].dateSecs);
                separator.separatorKind = records[i].historyCategory;
                m_rows[std::size_t(++row)].items[0] = i;
                cell = 1;
            } else if (cell < columns) {
                m_rows[std::size_t(row)].items[std::size_t(cell++)] = i;
            } else {
                m_rows[std::size_t(++row)].items[0] = i;
                cell = 1;
            }
        }
    } else {
        std::int32_t firstRow = 0;
        if (m_hasSearchResultLabel) {
            m_rows[0].separator = 1;
            m_rows[0].separatorKind = ViewKeepEntry::kSearchResultLabel;
            firstRow = 1;
        }
        // With the search label in row 0 and 3 columns, record 4 lands in row 1 + 4 / 3 = 2,
        // column 4 % 3 = 1.
        for (std::int32_t i = 0; i < count; ++i)
            m_rows[std::size_t(firstRow + i / columns)].items[std::size_t(i % columns)] = i;
    }
    return height;
}

double PicGridModel::mCalcContentHeight() const
{
    const PicData* records = m_listora ? m_listora->getPicDataH() : nullptr;
    const std::int32_t count = records ? m_listora->numOfItems() : 0;
    const std::int32_t columns = std::clamp(m_numOfListHori, 1, kMaxColumns);
    if (!m_hasLabel)
        return ((count + columns - 1) / columns) * m_split1Size.height();
    return GroupRecords(records, count, columns, m_split1Size.height(), m_separateMode, nullptr).height;
}

void PicGridModel::buildPlainRows(std::int32_t count, std::int32_t firstRow, std::int32_t minRows)
{
    const std::int32_t columns = std::clamp(m_numOfListHori, 1, kMaxColumns);
    // `firstRow` leaves that many rows empty at the top, and `minRows` keeps a table even for no
    // records: a count of 0 with `minRows` 1 gives one empty row.
    const std::int32_t rowCount = std::max(firstRow + (count + columns - 1) / columns, minRows);
    m_rows.assign(std::size_t(rowCount), ViewKeepEntry {});
    m_hasRowTable = true;
    for (std::int32_t r = 0; r < rowCount; ++r) {
        m_rows[std::size_t(r)].rowIndex = r;
        std::fill_n(m_rows[std::size_t(r)].items.begin(), columns, -1);
    }
    for (std::int32_t i = 0; i < count; ++i)
        m_rows[std::size_t(firstRow + i / columns)].items[std::size_t(i % columns)] = i;
}

// ---- Sorting.

void PicGridModel::mSort(std::int32_t sortKind, bool draw)
{
    if (!m_listora || !m_listora->getPicDataH())
        return;
    resetLoader(true);
    // Row images show the old order, so they go before the records move.
    mFlushLineImage();

    std::vector<PicData*> order;
    {
        platform::ListoraLock lock(m_listora);
        mRemoveAllToolTips();
        PicData* records = m_listora->getPicDataH();
        const std::int32_t count = m_listora->numOfItems();
        order.reserve(std::size_t(count));
        for (std::int32_t i = 0; i < count; ++i) {
            PicData& record = records[i];
            removeToolTip(record);
            if (sortKind == kSortDateAscending || sortKind == kSortDateDescending) {
                fillDate(record);
                if (record.displayName.isNull())
                    fillName(record, false);
            } else if (record.displayName.isNull()) {
                // A name that could not be read stays null, so the next sort tries it again.
                fillName(record, false);
                fillDate(record);
            }
            order.push_back(&record);
        }
        if (m_hasHistoryContainer)
            mSortHistoryContainer(order, sortKind);
        else
            SortRecords(order, sortKind);
    }
    // The records take their new places in the list's own block.
    PicData* records = m_listora->getPicDataH();
    std::vector<std::int32_t> places;
    places.reserve(order.size());
    // Each pointer becomes the record's old index, listed by new place: an order of third, first,
    // second record gives {2, 0, 1}. The subtraction holds only while the block is where it was
    // when `order` was filled.
    for (const PicData* record : order)
        places.push_back(std::int32_t(record - records));
    m_listora->reorder(places);

    double height;
    if (sortKind == kSortDateAscending || sortKind == kSortDateDescending || m_hasSearchResultLabel) {
        height = mMakeViewKeepHEntry(records, m_hasHistoryContainer ? &m_historyContainer : nullptr);
    } else {
        buildPlainRows(m_listora->numOfItems(), 0);
        // Plain rows all share the cell height, so a product is enough here; separator rows have a
        // height of their own.
        height = double(m_rows.size()) * m_split1Size.height();
    }
    mSetPicViewFrame(height, true);
    // Grid y runs upwards, so the frame's height is its top edge; the new frame must be set before
    // this scroll.
    scrollPoint(QPointF(0, m_frame.height()));
    refreshVisibleBounds();
    computeItemRects();
    if (draw)
        display();
}

} // namespace pictureview
