/*
 * Runs the free functions behind the media views on small tables of input and checks what comes
 * back. Two parameterised fixtures cover the jumps: a picked date or history entry goes in with a
 * list of groups, and the index of the group to show comes out, with the list's length meaning
 * that no group fits. The remaining tests check the grouping a pick implies, the history filter,
 * the slider and button states, the status path and the reading of stored values. They share no
 * state, and only the folder test touches the file system.
 */
#include "scanning/media/MediaJumps.h"
#include "platform/setora/HistoryManager.h"
#include "support/TempDir.h"

#include <QVariantMap>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace scanning::media;

namespace {

// One row of the date table. A month or day of 0 was not picked, so 2023, 6, 0 stands for the
// whole of June 2023. The descending lists go with sortKind 1 and the ascending ones with 0, while
// 2 is a name order.
struct DateJumpCase {
    const char* name;
    QStringList groups;
    std::int32_t sortKind, year, month, day;
    std::int32_t expected;
};

// 2023/12/31 sits on the very last day of its year: a period end taken one day too early would
// skip it and give 2 instead of 1.
const QStringList kDescending {"2024/03/05", "2023/12/31", "2023/06/01", "2022/01/01"};
// 2023/01/01 sits on the first day of its year, so a comparison that left out the day itself would
// give 2 instead of 1.
const QStringList kAscending {"2022/01/01", "2023/01/01", "2023/06/01", "2024/03/05"};
// Nothing falls on 31 December here: the pick of 2023 passes 2024/01/02 and lands on 2023/11/30,
// index 1.
const QStringList kDescendingNoYearEnd {"2024/01/02", "2023/11/30", "2023/02/01"};

class DateJump : public ::testing::TestWithParam<DateJumpCase> { };

TEST_P(DateJump, FindsTheGroupOfThePick)
{
    const DateJumpCase& c = GetParam();
    EXPECT_EQ(DateJumpIndex(c.groups, c.sortKind, c.year, c.month, c.day), c.expected) << c.name;
}

// The leap year row needs 29 as the last day of February 2024: with 28, both groups would be
// passed over and the result would be 2. For 2021 in descending order all four groups lie after
// 2021/12/31, so the index runs off the end to 4.
INSTANTIATE_TEST_SUITE_P(Picks, DateJump,
    ::testing::Values(
        // Descending: the first group on or before the period's last day.
        DateJumpCase {"year descending, group on 31 December", kDescending, 1, 2023, 0, 0, 1},
        DateJumpCase {"year descending, nearest earlier group", kDescendingNoYearEnd, 1, 2023, 0, 0, 1},
        DateJumpCase {"month descending ends on its last day", kDescending, 1, 2023, 6, 0, 2},
        DateJumpCase {"February of a leap year", {"2024/03/01", "2024/02/29"}, 1, 2024, 2, 0, 1},
        DateJumpCase {"day descending, exact", kDescending, 1, 2023, 6, 1, 2},
        DateJumpCase {"year before every group", kDescending, 1, 2021, 0, 0, 4},
        // Ascending: the first group on or after the period's first day.
        DateJumpCase {"year ascending from 1 January", kAscending, 0, 2023, 0, 0, 1},
        DateJumpCase {"year ascending, later group", {"2022/05/01", "2023/02/03"}, 0, 2023, 0, 0, 1},
        DateJumpCase {"month ascending", kAscending, 0, 2023, 6, 0, 2},
        DateJumpCase {"after every group", kAscending, 0, 2025, 0, 0, 4},
        // Name orders look for the date itself and stop at the first other one.
        DateJumpCase {"name order, first group differs", kAscending, 2, 2023, 1, 1, 0},
        DateJumpCase {"empty list", {}, 1, 2023, 0, 0, 0}));

// The finest part that was picked decides. Month 4 with day 9 groups by day, month 4 alone by
// month, and two zeros by year. A history pick works the same way, with empty strings in place of
// zeros.
TEST(Groupings, FollowThePartsOfAPick)
{
    EXPECT_EQ(DateGrouping(0, 0), kGroupByYear);
    EXPECT_EQ(DateGrouping(4, 0), kGroupByMonth);
    EXPECT_EQ(DateGrouping(4, 9), kGroupByDay);
    EXPECT_EQ(HistoryGrouping({}, {}), kGroupByHistoryType);
    EXPECT_EQ(HistoryGrouping(QStringLiteral("scanHistory"), {}), kGroupByHistorySource);
    EXPECT_EQ(HistoryGrouping(QStringLiteral("scanHistory"), QStringLiteral("2024/01/02")), kGroupByHistoryDate);
}

// The source key is left out altogether when there is no source, so a mail group has no such entry
// instead of an empty one. The date is stored as a QDate although a pick carries it as text such
// as 2024/02/05, so a match has to bridge the two forms.
QVariantMap historyGroup(const QString& type, const QString& source, QDate date)
{
    QVariantMap group {{QStringLiteral("historyDataSourceTypeKey"), type}, {QStringLiteral("date"), date}};
    if (!source.isEmpty())
        group.insert(QStringLiteral("historyDataSourceSourceKey"), source);
    return group;
}

// An empty source or date means that the pick stopped at a higher level. The same two fields also
// choose the grouping, so a row cannot set a grouping that contradicts its pick.
struct HistoryJumpCase {
    const char* name;
    QString type, source, date;
    std::int32_t expected;
};

class HistoryJump : public ::testing::TestWithParam<HistoryJumpCase> {
protected:
    // The two read groups differ in source and the two mail groups only in date, which gives each
    // level of a pick something to tell apart. With four groups, 4 is the answer for no match.
    static QVariantList groups()
    {
        using platform::HistoryManager;
        return {historyGroup(HistoryManager::readHistoryKey, HistoryManager::scanHistoryKey, QDate(2024, 1, 2)),
            historyGroup(HistoryManager::readHistoryKey, HistoryManager::memcardHistoryKey, QDate(2024, 1, 3)),
            historyGroup(HistoryManager::mailHistoryKey, {}, QDate(2024, 1, 4)),
            historyGroup(HistoryManager::mailHistoryKey, {}, QDate(2024, 2, 5))};
    }
};

TEST_P(HistoryJump, FindsTheFirstMatchingGroup)
{
    const HistoryJumpCase& c = GetParam();
    EXPECT_EQ(HistoryJumpIndex(groups(), c.type, c.source, c.date, HistoryGrouping(c.source, c.date)), c.expected)
        << c.name;
}

// The mail date row gives the source as x, which no group carries, and still finds index 3: a mail
// group is matched by type and date alone. The mail pick with memcardHistory gives 4 although
// group 1 has that source, because its type differs.
INSTANTIATE_TEST_SUITE_P(Picks, HistoryJump,
    ::testing::Values(HistoryJumpCase {"a type alone: its first group", "mailHistory", {}, {}, 2},
        HistoryJumpCase {"a read source", "readHistory", "memcardHistory", {}, 1},
        HistoryJumpCase {"another type never matches by source", "mailHistory", "memcardHistory", {}, 4},
        HistoryJumpCase {"a mail date", "mailHistory", "x", "2024/02/05", 3},
        HistoryJumpCase {"a read date", "readHistory", "scanHistory", "2024/01/02", 0},
        HistoryJumpCase {"an unknown group: past the last", "readHistory", "scanHistory", "2030/01/01", 4},
        HistoryJumpCase {"an unknown type", "sendAppHistory", {}, {}, 4}));

// With a second argument of 1 the container comes back equal. With 0 only the children of the read
// entry shrink, from scan and card to scan, while both top-level entries stay in their order.
TEST(HistoryFilter, DropsTheCardGroupOnlyWithoutCardSlots)
{
    using platform::HistoryManager;
    const QVariantMap card {{QStringLiteral("historyDataSourceSourceKey"), HistoryManager::memcardHistoryKey}};
    const QVariantMap scan {{QStringLiteral("historyDataSourceSourceKey"), HistoryManager::scanHistoryKey}};
    const QVariantMap read {{QStringLiteral("historyDataSourceTypeKey"), HistoryManager::readHistoryKey},
        {QStringLiteral("historyDataSourceChildrenKey"), QVariantList {scan, card}}};
    const QVariantMap mail {{QStringLiteral("historyDataSourceTypeKey"), HistoryManager::mailHistoryKey}};
    const QVariantList container {read, mail};

    EXPECT_EQ(CheckHistoryContainer(container, 1), container);
    const QVariantList filtered = CheckHistoryContainer(container, 0);
    ASSERT_EQ(filtered.size(), 2);
    EXPECT_EQ(filtered[0].toMap().value(QStringLiteral("historyDataSourceChildrenKey")).toList(), QVariantList {scan});
    EXPECT_EQ(filtered[1], container[1]);
    // Anything that is not a dictionary is passed over.
    EXPECT_EQ(CheckHistoryContainer({QStringLiteral("text")}, 0), QVariantList {QStringLiteral("text")});
}

// Levels run from 0 to 4. The first flag goes off at 0, where no step down is left, and the second
// at 4, where no step up is left. A second argument of 0 to SliderMoved turns both off at whatever
// level.
TEST(Slider, StepsStopAtTheirEnds)
{
    EXPECT_EQ(SliderMoved(2, 5), (SliderState {2, true, true}));
    EXPECT_EQ(SliderMoved(0, 5), (SliderState {0, false, true}));
    EXPECT_EQ(SliderMoved(4, 0), (SliderState {4, false, false}));

    // Starts as true so that the refused step at the top has to write false; leaving the flag
    // alone would fail the check.
    bool changed = true;
    const SliderState top {4, true, false};
    EXPECT_EQ(ZoomIn(top, &changed), top);
    EXPECT_FALSE(changed);
    EXPECT_EQ(ZoomIn({3, true, true}, &changed), (SliderState {4, true, false}));
    EXPECT_TRUE(changed);
    // The flag is optional, and the step is worked out the same way without it.
    EXPECT_EQ(ZoomIn({1, false, true}), (SliderState {2, true, true}));
    EXPECT_EQ(ZoomOut({1, true, true}), (SliderState {0, false, true}));
    EXPECT_EQ(ZoomOut({0, false, true}, &changed), (SliderState {0, false, true}));
    EXPECT_FALSE(changed);

    // The flags are worked out anew from the level, so 4 gets only the step down. Disabling clears
    // both flags but keeps the level.
    EXPECT_EQ(SliderEnabled(4, true), (SliderState {4, true, false}));
    EXPECT_EQ(SliderEnabled(2, false), (SliderState {2, false, false}));
}

// Every row fits one rule: the first flag is on while fewer pictures are checked than are
// readable, the second while at least one is checked. With 3 pictures, 2 readable and 2 checked,
// that gives false and true.
TEST(SelectButtons, FollowTheCheckedAmongTheReadablePictures)
{
    struct Case {
        std::int32_t pictures, valid, checked;
        SelectButtons expected;
    };
    // The list's type is spelled out because a range-for cannot deduce it from nested braces.
    for (const Case& c : std::initializer_list<Case> {
             {0, 0, 0, {false, false}},
             {3, 3, 0, {true, false}},
             {3, 3, 1, {true, true}},
             {3, 3, 3, {false, true}},
             // Broken pictures cannot be checked: two readable ones checked is all.
             {3, 2, 2, {false, true}},
             {3, 0, 0, {false, false}},
         })
        EXPECT_EQ(SelectButtonsFor(c.pictures, c.valid, c.checked), c.expected)
            << c.pictures << " " << c.valid << " " << c.checked;
}

// Exactly one selected picture gives its own index, any other number gives -1. Index 4 is shown
// when the focus was elsewhere and kept when the focus was already 4. With nothing selected the
// path is cleared, unless the image list has a highlighted entry, such as 3 in the last row.
TEST(StatusPath, ShowsTheOneSelectedPictureOnce)
{
    using Path = StatusPathStep::Path;
    struct Case {
        std::int32_t selected, index, focused, hilited;
        StatusPathStep expected;
    };
    for (const Case& c : std::initializer_list<Case> {
             {1, 4, -1, -1, {4, Path::Show}}, {1, 4, 4, -1, {4, Path::Keep}}, // already shown
             {1, 2, 4, -1, {2, Path::Show}}, {0, -1, 4, -1, {-1, Path::Clear}}, {2, 1, 4, -1, {-1, Path::Clear}},
             {0, -1, 4, 3, {-1, Path::Keep}}, // the image list's entry stays shown
         })
        EXPECT_EQ(StatusPathAfterSelection(c.selected, c.index, c.focused, c.hilited), c.expected)
            << c.selected << " " << c.index << " " << c.focused << " " << c.hilited;
}

// Sort kinds 0 to 3 are read as they are, and values on either side of that range become 0. For
// the date grouping 2 means month, while both 0 and 5 come back as day.
TEST(StoredValues, OutOfRangeReadAsDefaults)
{
    for (std::int32_t kind : {0, 1, 2, 3})
        EXPECT_EQ(StoredSortKind(kind), kind);
    for (std::int32_t kind : {-1, 4, 70000})
        EXPECT_EQ(StoredSortKind(kind), 0);
    EXPECT_EQ(StoredDateGrouping(2), kGroupByMonth);
    EXPECT_EQ(StoredDateGrouping(0), kGroupByDay);
    EXPECT_EQ(StoredDateGrouping(5), kGroupByDay);
    EXPECT_EQ(StoredHistoryGrouping(5), kGroupByHistorySource);
    EXPECT_EQ(StoredHistoryGrouping(3), kGroupByHistoryDate);
}

TEST(FolderAccess, FollowsTheFileSystem)
{
    orvello::test::TempDir dir;
    const QString path = QString::fromStdString(dir.path().string());
    EXPECT_TRUE(FolderReadable(path));
    EXPECT_FALSE(FolderReadable(path + QStringLiteral("/missing")));
    EXPECT_FALSE(FolderReadable({}));
    // Root may read a folder whatever its permission bits say, so the unreadable case is tried
    // only for other users.
    if (::geteuid() != 0) {
        // Write and execute without read: the folder can be entered but not listed, and that has
        // to count as unreadable.
        std::filesystem::permissions(
            dir.path(), std::filesystem::perms::owner_write | std::filesystem::perms::owner_exec);
        EXPECT_FALSE(FolderReadable(path));
        // Gives the owner full rights back before dir is destroyed, since a folder that cannot be
        // listed cannot be emptied. The check above is an EXPECT, so this line is reached even
        // when it fails.
        std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all);
    }
}

} // namespace
