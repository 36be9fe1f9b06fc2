#pragma once

#include "platform/classic/DateTime.h"
#include "platform/listora/PicData.h"

#include <QStringList>
#include <cstdint>
#include <vector>

namespace pictureview {

// The order of a grid's records and their grouping under date or history
// separators, without any widget or geometry beyond one row height.

// Sort kinds of a grid; any kind above 3 sorts by name descending.
enum SortKind : std::int32_t {
    kSortDateAscending = 0,
    kSortDateDescending = 1,
    kSortNameAscending = 2,
    kSortNameDescending = 3,
};

// Height of a separator row, in points.
inline constexpr double kSeparatorHeight = 22;

// Whether a record of `date` and `category` opens a group after one of
// `testDT` and `testCategory` under a separate mode (1 year, 2 month, 3 day,
// 4 history source with memory-card pictures joining, 5 history source,
// others day and source).
bool IsGroupBoundary(const platform::DateTimeRec& date, const platform::DateTimeRec& testDT, std::int32_t category,
    std::int32_t testCategory, std::int32_t separateMode);

// The labelled row count of records in list order: for each record whether
// it opens a group, the rows and the height that makes, and the date texts of
// the side-pane tree (compared with the group start, so a group may add several).
struct GroupedRows {
    std::vector<char> opensGroup;
    std::int32_t rowCount = 0;
    double height = 0;
};
GroupedRows GroupRecords(const platform::PicData* records, std::int32_t count, std::int32_t columns, double cellHeight,
    std::int32_t separateMode, QStringList* dateTexts);

// Sorts with the comparator of the kind, on keys that give the same answers.
void SortRecords(std::vector<platform::PicData*>& order, std::int32_t sortKind);

// The heap sort of the grids (a[1..n] as a[0..n-1]); records that compare
// equal end in the order this exact procedure gives.
using PicDataCompare = std::int16_t (*)(const platform::PicData*, const platform::PicData*);
void mExe_QSort(std::vector<platform::PicData*>& records, std::int32_t count, PicDataCompare compare);
std::int16_t mExe_QSort_CompareNameAscending(const platform::PicData* a, const platform::PicData* b);
std::int16_t mExe_QSort_CompareNameDescending(const platform::PicData* a, const platform::PicData* b);
std::int16_t mExe_QSort_CompareDateAscending(const platform::PicData* a, const platform::PicData* b);
std::int16_t mExe_QSort_CompareDateDescending(const platform::PicData* a, const platform::PicData* b);
std::int16_t mExe_QSort_CompareHistoryDateAscending(const platform::PicData* a, const platform::PicData* b);
std::int16_t mExe_QSort_CompareHistoryDateDescending(const platform::PicData* a, const platform::PicData* b);

} // namespace pictureview
