/*
 * Checks how picture records are put in order and split into groups for the grid. Sorting is
 * compared with a plain heap sort written out here, because records with equal keys must land in
 * exactly the same places and not merely in some sorted order. The keyed sort is then held to the
 * comparator sort, and grouping is checked for its group starts, row count and height.
 */
#include "pictureview/PicGridOrder.h"

#include <QDate>
#include <gtest/gtest.h>
#include <random>

using namespace pictureview;
using platform::PicData;

TEST(GridGrouping, SeparatorTestByMode)
{
    const auto day = [](int y, int m, int d) { return platform::DateTimeRecFromQDate(QDate(y, m, d)); };
    struct Case {
        int mode;
        platform::DateTimeRec a, b;
        int categoryA, categoryB;
        bool separates;
    };
    // Modes 1, 2 and 3 separate by year, month and day, and mode 4 by category. Mode 0 heeds both:
    // a new day separates records of equal category, and a new category, tried through mode 9,
    // separates records of the same day.
    const Case cases[] = {
        {1, day(2005, 1, 1), day(2005, 12, 31), 0, 0, false},
        {1, day(2005, 1, 1), day(2006, 1, 1), 0, 0, true},
        {2, day(2005, 1, 1), day(2005, 2, 1), 0, 0, true},
        {3, day(2005, 1, 1), day(2005, 1, 2), 0, 0, true},
        {4, day(2005, 1, 1), day(2005, 1, 1), 2, 1, false}, // memory card never starts a group
        {4, day(2005, 1, 1), day(2005, 1, 1), 1, 3, true},
        {5, day(2005, 1, 1), day(2009, 1, 1), 1, 1, false},
        {9, day(2005, 1, 1), day(2005, 1, 1), 1, 2, true}, // unknown modes act as mode 0
        {0, day(2005, 1, 1), day(2005, 1, 2), 1, 1, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsGroupBoundary(c.a, c.b, c.categoryA, c.categoryB, c.mode), c.separates) << "mode " << c.mode;
}

namespace {

// The heap sort written out as the procedure reads, on a 1-based array.
void referenceHeapSort(std::vector<PicData*>& list, PicDataCompare cmp)
{
    const int n = int(list.size());
    if (n < 2)
        return;
    std::vector<PicData*> a(n + 1);
    for (int k = 0; k < n; ++k)
        a[k + 1] = list[k];
    // While l is above 1 the heap is being built: for n = 4 it starts at 3, and nodes 2 and 1 are
    // sifted down in turn. After that, each pass moves the largest record to position r and
    // shrinks the heap by one.
    int l = n / 2 + 1, r = n, i = 0, j = 0;
    while (true) {
        if (l > 1) {
            l = l - 1;
            i = l;
        } else {
            PicData* t = a[1];
            a[1] = a[r];
            a[r] = t;
            r = r - 1;
            // The one record left is the smallest and already in its place.
            if (r == 1)
                break;
            i = 1;
        }
        while (2 * i <= r) {
            j = 2 * i;
            // This comparison and the next are strict: of two equal children the left one is
            // taken, and a parent equal to its child stays put. With <= the result would still be
            // sorted, but equal records could end in another order.
            if (j < r && cmp(a[j], a[j + 1]) < 0)
                j = j + 1;
            if (cmp(a[i], a[j]) < 0) {
                PicData* t = a[i];
                a[i] = a[j];
                a[j] = t;
                i = j;
            } else {
                break;
            }
        }
    }
    for (int k = 0; k < n; ++k)
        list[k] = a[k + 1];
}

} // namespace

TEST(GridSorting, EqualKeysEndInTheHeapSortsOrder)
{
    std::mt19937 random(7);
    const PicDataCompare comparators[] = {mExe_QSort_CompareDateAscending, mExe_QSort_CompareDateDescending,
        mExe_QSort_CompareNameAscending, mExe_QSort_CompareNameDescending};
    for (int round = 0; round < 40; ++round) {
        std::vector<PicData> records(std::size_t(1 + random() % 40));
        for (PicData& r : records) {
            r.dateSecs = 100 + random() % 4; // many equal dates
            r.displayName = QString("n%1").arg(random() % 3);
        }
        for (PicDataCompare compare : comparators) {
            std::vector<PicData*> ours, reference;
            // The lists hold pointers into records, which is not resized meanwhile, so comparing
            // them shows which record stands where and not just that the keys match.
            for (PicData& r : records) {
                ours.push_back(&r);
                reference.push_back(&r);
            }
            mExe_QSort(ours, std::int32_t(ours.size()), compare);
            referenceHeapSort(reference, compare);
            EXPECT_EQ(ours, reference);
            for (std::size_t k = 1; k < ours.size(); ++k)
                EXPECT_LE(compare(ours[k - 1], ours[k]), 0);
        }
    }
}

TEST(GridSorting, KeyedSortAgreesWithTheComparatorOfEachKind)
{
    std::mt19937 random(11);
    // The last entry, 9, matches none of the four named kinds and is expected to sort as name
    // descending.
    const std::pair<std::int32_t, PicDataCompare> kinds[] = {{kSortDateAscending, mExe_QSort_CompareDateAscending},
        {kSortDateDescending, mExe_QSort_CompareDateDescending}, {kSortNameAscending, mExe_QSort_CompareNameAscending},
        {kSortNameDescending, mExe_QSort_CompareNameDescending}, {9, mExe_QSort_CompareNameDescending}};
    std::vector<PicData> records(200);
    for (PicData& r : records) {
        r.dateSecs = 100 + random() % 5;
        r.displayName = QString("n%1").arg(random() % 7);
    }
    for (const auto& [kind, compare] : kinds) {
        std::vector<PicData*> keyed, expected;
        for (PicData& r : records) {
            keyed.push_back(&r);
            expected.push_back(&r);
        }
        SortRecords(keyed, kind);
        mExe_QSort(expected, std::int32_t(expected.size()), compare);
        EXPECT_EQ(keyed, expected) << "kind " << kind;
    }
}

TEST(GridGrouping, GroupsOpenWithASeparatorAndFillTheirRows)
{
    const auto secs = [](int y, int m, int d) {
        return platform::DateTimeToSeconds(QDateTime(QDate(y, m, d), QTime(12, 0)));
    };
    // Three pictures of one month, then one of the next: month mode, two columns.
    std::vector<PicData> records(4);
    records[0].dateSecs = secs(2005, 1, 1);
    records[1].dateSecs = secs(2005, 1, 9);
    records[2].dateSecs = secs(2005, 1, 20);
    records[3].dateSecs = secs(2005, 2, 1);
    QStringList dates;
    // January's three pictures fill two rows of two columns and February's one picture a single
    // row, each group behind its separator: 3 + 2 = 5 rows, three of them 100 high.
    const GroupedRows grouped = GroupRecords(records.data(), 4, 2, 100, 2, &dates);
    EXPECT_EQ(grouped.opensGroup, (std::vector<char> {1, 0, 0, 1}));
    EXPECT_EQ(grouped.rowCount, 5); // separator, 2 rows; separator, 1 row
    EXPECT_DOUBLE_EQ(grouped.height, 2 * kSeparatorHeight + 3 * 100);
    EXPECT_EQ(dates.size(), 4); // every new day adds a tree text
    // No records give no rows, not even a separator, and here the date list is left out.
    EXPECT_EQ(GroupRecords(records.data(), 0, 2, 100, 2, nullptr).rowCount, 0);
}
