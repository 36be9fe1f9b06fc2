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

bool sameDay(const DateTimeRec& a, const DateTimeRec& b)
{
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

QString shortDateText(const DateTimeRec& date)
{
    return platform::mfp_Str_DateTimeRecToShortStr(platform::QDateFromDateTimeRec(date));
}

std::int16_t sign(int value)
{
    return std::int16_t(value < 0 ? -1 : value > 0 ? 1 : 0);
}

// The labels under the thumbnails: the user font at 10 points.
QSizeF measureLabel(const QString& name)
{
    if (!qGuiApp)
        return {};
    QFont font = QGuiApplication::font();
    font.setPointSizeF(10);
    return QFontMetricsF(font).size(Qt::TextSingleLine, name);
}

} // namespace

bool PicGridModel::mIsSeparator(const DateTimeRec& date, const DateTimeRec& testDT, std::int32_t category,
    std::int32_t testCategory, std::int32_t separateMode)
{
    switch (separateMode) {
    case 1: return date.year != testDT.year;
    case 2: return date.year != testDT.year || date.month != testDT.month;
    case 3: return !sameDay(date, testDT);
    case 4: return category != testCategory && category != 2; // a memory-card picture joins the group it meets
    case 5: return category != testCategory;
    default: return !sameDay(date, testDT) || category != testCategory;
    }
}

double PicGridModel::rowHeight(const ViewKeepEntry& row) const
{
    return row.separator ? kSeparatorHeight : m_split1Size.height();
}

// ---- Names and dates.

void PicGridModel::fillName(PicData& record, bool failureInvalidates)
{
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
    if (record.dateSecs != 0 || !m_storageCache)
        return;
    QDateTime date;
    if (m_storageCache->GetDateAt(record.cacheIndex, date) == platform::noErr)
        record.dateSecs = platform::DateTimeToSeconds(date);
}

// ---- The row table.

// The labelled row count: for each record whether it opens a group, the
// rows and the height that makes, and the date texts of the side-pane tree
// (compared with the group start, so a group may add several).
struct GroupedRows {
    std::vector<char> opensGroup;
    std::int32_t rowCount = 0;
    double height = 0;
};

GroupedRows PicGridModel::countGroupedRows(const PicData* records, std::int32_t count, QStringList* dateTexts) const
{
    const std::int32_t columns = std::clamp(m_numOfListHori, 1, kMaxColumns);
    const double cellH = m_split1Size.height();
    GroupedRows result;
    result.opensGroup.assign(std::size_t(count), 0);
    DateTimeRec groupDate = platform::SecondsToDate(0);
    std::int32_t groupCategory = 0;
    std::int32_t cellsInRow = 0;
    for (std::int32_t i = 0; i < count; ++i) {
        const DateTimeRec date = platform::SecondsToDate(records[i].dateSecs);
        const std::int32_t category = records[i].historyCategory;
        const bool differs = !sameDay(date, groupDate) || category != groupCategory;
        if (dateTexts && (i == 0 || differs))
            dateTexts->push_back(shortDateText(date));
        if (i == 0 || (differs && mIsSeparator(date, groupDate, category, groupCategory))) {
            result.opensGroup[std::size_t(i)] = 1;
            result.rowCount += 2;
            result.height += kSeparatorHeight + cellH;
            groupDate = date;
            groupCategory = category;
            cellsInRow = 1;
        } else if (cellsInRow < columns) {
            ++cellsInRow;
        } else {
            ++result.rowCount;
            result.height += cellH;
            cellsInRow = 1;
        }
    }
    return result;
}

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
        grouped = countGroupedRows(records, count, &m_dateArrayForTreeView);
        rowCount = grouped.rowCount;
        height = grouped.height;
    } else {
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
        std::fill_n(m_rows[std::size_t(r)].items.begin(), columns, -1);
    }

    if (m_hasLabel) {
        std::int32_t row = -1;
        std::int32_t cell = 0;
        for (std::int32_t i = 0; i < count; ++i) {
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
    return countGroupedRows(records, count, nullptr).height;
}

void PicGridModel::buildPlainRows(std::int32_t count, std::int32_t firstRow, std::int32_t minRows)
{
    const std::int32_t columns = std::clamp(m_numOfListHori, 1, kMaxColumns);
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
                fillName(record, false);
                fillDate(record);
            }
            order.push_back(&record);
        }
        if (m_hasHistoryContainer)
            mSortHistoryContainer(order, sortKind);
        else
            sortByKeys(order, sortKind);
    }
    // The records take their new places in the list's own block.
    PicData* records = m_listora->getPicDataH();
    std::vector<std::int32_t> places;
    places.reserve(order.size());
    for (const PicData* record : order)
        places.push_back(std::int32_t(record - records));
    m_listora->reorder(places);

    double height;
    if (sortKind == kSortDateAscending || sortKind == kSortDateDescending || m_hasSearchResultLabel) {
        height = mMakeViewKeepHEntry(records, m_hasHistoryContainer ? &m_historyContainer : nullptr);
    } else {
        buildPlainRows(m_listora->numOfItems(), 0);
        height = double(m_rows.size()) * m_split1Size.height();
    }
    mSetPicViewFrame(height, true);
    scrollPoint(QPointF(0, m_frame.height()));
    refreshVisibleBounds();
    computeItemRects();
    if (draw)
        display();
}

namespace {

// The heap sort on a[1..n] (stored from a[0]), exactly as the grids sort:
// records that compare equal end in the order this procedure gives.
template <class T, class Less> void heapSort(std::vector<T>& items, std::int32_t n, Less less)
{
    if (n < 2)
        return;
    auto a = [&items](std::int32_t i) -> T& { return items[std::size_t(i - 1)]; };
    std::int32_t l = n / 2 + 1;
    std::int32_t r = n;
    for (;;) {
        std::int32_t i;
        if (l > 1) {
            i = --l;
        } else {
            std::swap(a(1), a(r));
            if (--r == 1)
                return;
            i = 1;
        }
        while (2 * i <= r) {
            std::int32_t j = 2 * i;
            if (j < r && less(a(j), a(j + 1)))
                ++j;
            if (!less(a(i), a(j)))
                break;
            std::swap(a(i), a(j));
            i = j;
        }
    }
}

// What the four sort comparators look at, side by side, so that a sort of a
// large folder does not chase each record through memory at every step.
struct SortKey {
    std::uint32_t date;
    QStringView name;
    PicData* record;
};

int compareNames(const SortKey& a, const SortKey& b)
{
    return sign(a.name.compare(b.name, Qt::CaseSensitive));
}

int compareKeys(std::int32_t sortKind, const SortKey& a, const SortKey& b)
{
    switch (sortKind) {
    case kSortDateAscending: return a.date != b.date ? (a.date < b.date ? -1 : 1) : compareNames(a, b);
    case kSortDateDescending: return a.date != b.date ? (a.date > b.date ? -1 : 1) : -compareNames(a, b);
    case kSortNameAscending: return compareNames(a, b);
    default: return -compareNames(a, b);
    }
}

} // namespace

// Sorts with the comparator of the kind, on keys that give the same answers.
void PicGridModel::sortByKeys(std::vector<PicData*>& order, std::int32_t sortKind)
{
    std::vector<SortKey> keys;
    keys.reserve(order.size());
    for (PicData* record : order)
        keys.push_back({record->dateSecs, QStringView(record->displayName), record});
    heapSort(keys, std::int32_t(keys.size()),
        [sortKind](const SortKey& a, const SortKey& b) { return compareKeys(sortKind, a, b) < 0; });
    for (std::size_t k = 0; k < keys.size(); ++k)
        order[k] = keys[k].record;
}

void mExe_QSort(std::vector<PicData*>& records, std::int32_t count, PicDataCompare compare)
{
    heapSort(records, std::min<std::int32_t>(count, std::int32_t(records.size())),
        [compare](const PicData* a, const PicData* b) { return compare(a, b) < 0; });
}

std::int16_t mExe_QSort_CompareNameAscending(const PicData* a, const PicData* b)
{
    return sign(QString::compare(a->displayName, b->displayName, Qt::CaseSensitive));
}

std::int16_t mExe_QSort_CompareNameDescending(const PicData* a, const PicData* b)
{
    return std::int16_t(-mExe_QSort_CompareNameAscending(a, b));
}

std::int16_t mExe_QSort_CompareDateAscending(const PicData* a, const PicData* b)
{
    if (a->dateSecs != b->dateSecs)
        return a->dateSecs < b->dateSecs ? -1 : 1;
    return mExe_QSort_CompareNameAscending(a, b);
}

std::int16_t mExe_QSort_CompareDateDescending(const PicData* a, const PicData* b)
{
    if (a->dateSecs != b->dateSecs)
        return a->dateSecs > b->dateSecs ? -1 : 1;
    return mExe_QSort_CompareNameDescending(a, b);
}

std::int16_t mExe_QSort_CompareHistoryDateAscending(const PicData* a, const PicData* b)
{
    return a->historyCategory != b->historyCategory ? 0 : mExe_QSort_CompareDateAscending(a, b);
}

std::int16_t mExe_QSort_CompareHistoryDateDescending(const PicData* a, const PicData* b)
{
    return a->historyCategory != b->historyCategory ? 0 : mExe_QSort_CompareDateDescending(a, b);
}

} // namespace pictureview
