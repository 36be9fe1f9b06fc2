/*
 * Brings a picture or a date separator to the top of the visible area, and describes a selected
 * record as a map of keys that picks an entry in the browser's tree. A jump looks its target up in
 * the row table, adds up the heights of the rows above it and scrolls; a jump to a picture then
 * passes the map on through the neighbours. The jumps need a built row table and do nothing
 * without one, while the selection and path helpers work on the records alone.
 */
#include "pictureview/HistoryKeys.h"
#include "pictureview/PicGridModel.h"
#include "pictureview/PicGridNeighbours.h"
#include "platform/fundora/FileUtil.h"
#include "platform/fundora/Strings.h"
#include "platform/ingesta/CIngesta.h"
#include "platform/setora/HistoryManager.h"

#include <QDate>

namespace pictureview {

using platform::HistoryManager;
using platform::PicData;

namespace {

const QString kSearchResultPath = QStringLiteral("MFPsearchResultPath");

} // namespace

// Scrolls so that the top of `row` is the top of the visible area, the rows
// above it summing to their heights from the top of a grid `height` high.
void PicGridModel::scrollRowToTop(std::int32_t row, double height)
{
    double above = 0;
    for (std::int32_t r = 0; r < row; ++r)
        above += rowHeight(m_rows[std::size_t(r)]);
    // Grid y grows upwards and the scroll point is the bottom edge of the visible part, so its
    // height is subtracted too. With a grid 1000 high, 300 visible and 200 above the row, y is 500
    // and the visible top is 800, which is 1000 - 200.
    scrollPoint(QPointF(0, height - m_visibleRect.height() - above));
}

void PicGridModel::mJumpToItem(std::int32_t index)
{
    // In the row table -1 marks an empty cell, so looking it up would find the first row that is
    // not full.
    if (index == -1 || !m_hasRowTable)
        return;
    // Only the columns in use are searched; what the later slots of a row hold does not count.
    const int columns = std::clamp(m_numOfListHori, 0, kMaxColumns);
    const auto found = std::find_if(m_rows.begin(), m_rows.end(), [&](const ViewKeepEntry& row) {
        return std::find(row.items.begin(), row.items.begin() + columns, index) != row.items.begin() + columns;
    });
    if (found == m_rows.end())
        return;
    scrollRowToTop(std::int32_t(found - m_rows.begin()), m_contentViewSize.height());
    refreshVisibleBounds();
    // The jump itself selects nothing: the tree is told only if the record is already selected.
    mSendSelectedItemInfoToTreeView(index);
    setNeedsDisplay(bounds());
}

void PicGridModel::mJumpToSelectedItem()
{
    if (!m_listora || !m_listora->getPicDataH() || !m_hasRowTable)
        return;
    mJumpToItem(m_listora->selectedTopItem());
}

void PicGridModel::mDateJump(std::int32_t separatorNumber)
{
    if (!m_listora || !m_listora->getPicDataH() || !m_hasRowTable || separatorNumber < 0)
        return;
    // Starts at -1 so that the first separator counts as number 0. With rows separator, pictures,
    // pictures, separator, number 1 gives row 3. The count goes up on separator rows only, because
    // the separator test comes first.
    std::int32_t seen = -1;
    std::int32_t row = -1;
    for (std::size_t r = 0; r < m_rows.size() && row < 0; ++r) {
        if (m_rows[r].separator && ++seen == separatorNumber)
            row = std::int32_t(r);
    }
    if (row < 0)
        return;
    scrollRowToTop(row, m_contentViewSize.height());
    {
        // The inner block releases the list before the neighbours are called and the grid is
        // redrawn.
        platform::ListoraLock lock(m_listora);
        PicData* records = m_listora->getPicDataH();
        const std::int32_t count = m_listora->numOfItems();
        for (std::int32_t i = 0; i < count; ++i)
            records[i].selected = 0;
        // The selection moves to the first picture under the separator. A separator in the last
        // row has none, and then nothing stays selected.
        if (std::size_t(row + 1) < m_rows.size()) {
            const std::int32_t first = m_rows[std::size_t(row + 1)].items[0];
            if (first >= 0 && first < count)
                records[first].selected = 1;
        }
    }
    if (PicGridNeighbours* around = neighbours())
        around->setImageListHilitedIndex(-1);
    refreshVisibleBounds();
    setNeedsDisplay(bounds());
}

std::optional<QVariantMap> PicGridModel::mGetSelectedItemInfo(std::int32_t index) const
{
    if (!m_listora || !m_listora->getPicDataH() || index < 0 || index >= m_listora->numOfItems())
        return std::nullopt;
    const PicData& record = m_listora->getPicDataH()[index];
    // Without the browser's neighbours there is no card or disk controller, and no tree.
    const PicGridNeighbours* around = neighbours();
    if (!around)
        return std::nullopt;
    const CurrentControllerKind controller = around->currentController();
    if (!record.selected || controller.kind == CurrentControllerKind::Other)
        return std::nullopt;

    QVariantMap info;
    // For search results the map holds a fixed marker instead of a date or category, under the key
    // that fits the disk view mode. Other modes give no map, so the tree is left alone.
    if (controller.isSearchResultViewController) {
        const int viewMode = around->diskViewMode();
        if (viewMode == 4)
            info.insert(QStringLiteral("year"), kSearchResultPath);
        else if (viewMode == 6)
            info.insert(history::kTypeKey, kSearchResultPath);
        else
            return std::nullopt;
        return info;
    }

    // The date passes through its short text form, so that text has to match history::kDateFormat.
    // A text that does not parse gives an invalid QDate, whose year, month and day are 0.
    const QDate date = QDate::fromString(
        platform::mfp_Str_DateTimeRecToShortStr(platform::SecondsToQDate(record.dateSecs)), history::kDateFormat);
    const QString year = QString::number(date.year());
    const QString month = QString::number(date.month());
    const QString day = QString::number(date.day());
    // Modes 1 to 3 each add a finer part: 5 March 2024 in mode 3 gives "2024", "3" and "5",
    // without leading zeros. Mode 6 stores the QDate itself, not text.
    switch (m_separateMode) {
    case 1: info.insert(QStringLiteral("year"), year); break;
    case 2:
        info.insert(QStringLiteral("year"), year);
        info.insert(QStringLiteral("month"), month);
        break;
    case 3:
        info.insert(QStringLiteral("year"), year);
        info.insert(QStringLiteral("month"), month);
        info.insert(QStringLiteral("day"), day);
        break;
    case 6: info.insert(QStringLiteral("date"), date); break;
    default: break;
    }
    const bool withSource = m_separateMode == 5 || m_separateMode == 6;
    // Categories 1 and 2 share one type key; only modes 5 and 6 add the source that tells them
    // apart.
    switch (record.historyCategory) {
    case 1:
    case 2:
        info.insert(history::kTypeKey, HistoryManager::readHistoryKey);
        if (withSource)
            info.insert(history::kSourceKey,
                record.historyCategory == 1 ? HistoryManager::scanHistoryKey : HistoryManager::memcardHistoryKey);
        break;
    case 3: info.insert(history::kTypeKey, HistoryManager::mailHistoryKey); break;
    case 4: info.insert(history::kTypeKey, HistoryManager::sendAppHistoryKey); break;
    default: break;
    }
    return info;
}

void PicGridModel::mSendSelectedItemInfoToTreeView(std::int32_t index)
{
    const std::optional<QVariantMap> info = mGetSelectedItemInfo(index);
    if (!info)
        return;
    // The info exists only while the neighbours are installed.
    PicGridNeighbours* around = neighbours();
    const CurrentControllerKind controller = around->currentController();
    if (controller.kind == CurrentControllerKind::MemoryCard)
        around->selectMemCardTreeItem(*info);
    else if (controller.kind == CurrentControllerKind::Disk)
        around->selectFolderTabTreeItem(*info);
}

// Selects the first valid record and reports its index, or -1 and false if there is none. Records
// that are already selected stay so; a caller that wants a single selection has to clear the
// others first.
bool PicGridModel::mSelectFirstItem(std::int32_t* index)
{
    if (index)
        *index = -1;
    if (!m_listora)
        return false;
    bool selected = false;
    {
        platform::ListoraLock lock(m_listora);
        PicData* records = m_listora->getPicDataH();
        for (std::int32_t i = 0; records && i < m_listora->numOfItems(); ++i) {
            if (records[i].isValid()) {
                records[i].selected = 1;
                if (index)
                    *index = i;
                selected = true;
                break;
            }
        }
    }
    if (PicGridNeighbours* around = neighbours())
        around->setImageListHilitedIndex(-1);
    return selected;
}

void PicGridModel::mResolvePathAndName(PicData& record)
{
    if (!m_storageCache)
        return;
    // A null path means not resolved yet. A failure sets the status but leaves the path null, so
    // the next call tries again. GetPathAt serves only as a test here: the stored path is made
    // from the file spec.
    if (record.pathNSStr.isNull()) {
        platform::FSSpec file;
        char path[2048];
        if (m_storageCache->GetFSSpecAt(record.cacheIndex, 0, 0, file) != platform::noErr) {
            record.status = PicData::kFileGone;
        } else if (m_storageCache->GetPathAt(record.cacheIndex, path, sizeof path) != platform::noErr) {
            record.status = PicData::kPathUnavailable;
        } else {
            record.pathNSStr = platform::mfp_File_MakePathNSStrFromFSSpec(file);
            record.fileSpec = file;
            const PicGridNeighbours* around = neighbours();
            if (around && around->hasImageInSelectedImageView(record.pathNSStr))
                record.checked = 1;
        }
    }
    if (record.displayName.isNull())
        fillName(record, true);
}

} // namespace pictureview
