/*
 * Puts picture records in order by date or name and works out which of them start a labelled
 * group, with the rows and height that result. All sorting runs through one heap sort, either on
 * small keys (SortRecords) or straight on record pointers with a caller's comparator (mExe_QSort).
 * Grouping is one pass in list order that compares each record with the start of the current
 * group, so the list must already be in display order. No state is kept between calls.
 */
#include "pictureview/PicGridOrder.h"

#include "platform/fundora/Strings.h"

#include <QStringView>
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

// Cuts a comparison down to -1, 0 or 1 before it is narrowed: a raw 65536 would become 0 in 16
// bits and read as equal.
std::int16_t sign(int value)
{
    return std::int16_t(value < 0 ? -1 : value > 0 ? 1 : 0);
}

// The heap sort on a[1..n] (stored from a[0]), exactly as the grids sort:
// records that compare equal end in the order this procedure gives.
template <class T, class Less> void heapSort(std::vector<T>& items, std::int32_t n, Less less)
{
    // The loop below needs two items: with n = 1, r would drop from 1 to 0, miss the test for 1
    // and reach a(0).
    if (n < 2)
        return;
    auto a = [&items](std::int32_t i) -> T& { return items[std::size_t(i - 1)]; };
    std::int32_t l = n / 2 + 1;
    std::int32_t r = n;
    for (;;) {
        std::int32_t i;
        // While l is above 1 the heap is still being built, from the last parent up to the root;
        // for n = 5 that sifts slots 2 and 1.
        if (l > 1) {
            i = --l;
        } else {
            // The root is the largest item left, so it moves to the end and the heap shrinks by
            // one.
            std::swap(a(1), a(r));
            if (--r == 1)
                return;
            i = 1;
        }
        while (2 * i <= r) {
            std::int32_t j = 2 * i;
            // Takes the larger child; j < r guards a parent that has only a left one.
            if (j < r && less(a(j), a(j + 1)))
                ++j;
            // Equal items are not swapped; a looser test here would change the order of ties.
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
    // A view into the record's displayName, so the name must not change while the keys are in use.
    QStringView name;
    PicData* record;
};

int compareNames(const SortKey& a, const SortKey& b)
{
    return sign(a.name.compare(b.name, Qt::CaseSensitive));
}

// Equal dates fall back to the name in the same direction, so a descending sort also reverses the
// names within one date.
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

bool IsGroupBoundary(const DateTimeRec& date, const DateTimeRec& testDT, std::int32_t category,
    std::int32_t testCategory, std::int32_t separateMode)
{
    switch (separateMode) {
    case 1: return date.year != testDT.year;
    // The year counts too, so May of two different years makes two groups.
    case 2: return date.year != testDT.year || date.month != testDT.month;
    case 3: return !sameDay(date, testDT);
    case 4: return category != testCategory && category != 2; // a memory-card picture joins the group it meets
    case 5: return category != testCategory;
    default: return !sameDay(date, testDT) || category != testCategory;
    }
}

// Needs count to be zero or more; zero gives no rows. The group's date and category stay those of
// its first record, so in mode 4 the categories 1, 2, 1 remain one group.
GroupedRows GroupRecords(const PicData* records, std::int32_t count, std::int32_t columns, double cellH,
    std::int32_t separateMode, QStringList* dateTexts)
{
    GroupedRows result;
    result.opensGroup.assign(std::size_t(count), 0);
    DateTimeRec groupDate = platform::SecondsToDate(0);
    std::int32_t groupCategory = 0;
    std::int32_t cellsInRow = 0;
    for (std::int32_t i = 0; i < count; ++i) {
        const DateTimeRec date = platform::SecondsToDate(records[i].dateSecs);
        const std::int32_t category = records[i].historyCategory;
        // Each mode of IsGroupBoundary needs a change of day or category, so equal records can
        // skip the call.
        const bool differs = !sameDay(date, groupDate) || category != groupCategory;
        // With months as groups, records of 3 May, 4 May and 4 May add three texts, the last two
        // alike.
        if (dateTexts && (i == 0 || differs))
            dateTexts->push_back(shortDateText(date));
        if (i == 0 || (differs && IsGroupBoundary(date, groupDate, category, groupCategory, separateMode))) {
            result.opensGroup[std::size_t(i)] = 1;
            // A group adds its separator and its first row of cells. With 3 columns, five records
            // in one group give 3 rows and a height of 22 + 2 * cellH.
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

// Only the pointers are rearranged, and they are written back once the keys are sorted; the
// records themselves stay where they are.
void SortRecords(std::vector<PicData*>& order, std::int32_t sortKind)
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
    // A count beyond the vector is cut to its size; pointers after the first count keep their
    // places.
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

// Records of different categories count as equal, so their relative order comes from the steps of
// the heap sort alone.
std::int16_t mExe_QSort_CompareHistoryDateAscending(const PicData* a, const PicData* b)
{
    return a->historyCategory != b->historyCategory ? 0 : mExe_QSort_CompareDateAscending(a, b);
}

std::int16_t mExe_QSort_CompareHistoryDateDescending(const PicData* a, const PicData* b)
{
    return a->historyCategory != b->historyCategory ? 0 : mExe_QSort_CompareDateDescending(a, b);
}

} // namespace pictureview
