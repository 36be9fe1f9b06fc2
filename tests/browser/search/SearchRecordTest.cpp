/*
 * Checks how SearchRecord turns the user's input into the plain C record that the library reads,
 * for the easy search by view mode and for the detail search by place item. Table-driven cases
 * cover the choice of folder or file list; single tests cover the lifetime of the copied strings
 * and the date ranges. The last test checks the day limits themselves, on days of different
 * length.
 */
#include "browser/search/SearchRecord.h"
#include "browser/search/SearchDates.h"

#include <QDateTime>
#include <QTimeZone>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace browser {
namespace {

// Serves by its address: the easy-search test compares the record's callback with it.
int ignoreResult(const char*, SEARCH_STATUS)
{
    return 1;
}

// Each folder has its own path, so a result shows which of them was picked.
const SearchPlaces kPlaces {"/home/u/SaveBox", "/home/u/Shown", "/home/u/Chosen", {"/home/u/a.jpg", "/home/u/b.pdf"}};

// Compares contents rather than addresses, and keeps a null pointer apart from an empty string.
std::optional<std::string> text(const char* value)
{
    return value ? std::optional<std::string>(value) : std::nullopt;
}

// A missing list and an empty one both come back as an empty vector; the detail test checks the
// pointer itself.
std::vector<std::string> files(const SearchParam& param)
{
    std::vector<std::string> paths;
    if (param.fileList)
        paths.assign(param.fileList->paths, param.fileList->paths + param.fileList->count);
    return paths;
}

// The view mode and recent files are the input; the last three fields are what the record should
// hold.
struct EasyCase {
    const char* name;
    int viewMode;
    QStringList recent;
    int folderKind;
    std::optional<std::string> folderPath;
    std::vector<std::string> files;
};

class EasySearchRecordTest : public ::testing::TestWithParam<EasyCase> { };

TEST_P(EasySearchRecordTest, FillsByTheBrowsersViewMode)
{
    const EasyCase& c = GetParam();
    SearchPlaces places = kPlaces;
    // Replaces the shared list, so that a case can also have no recent files.
    places.recentFiles = c.recent;
    SearchRecord record(ignoreResult);
    record.fillForEasySearch("Sunset", c.viewMode, places);
    const SearchParam& p = record.param();

    EXPECT_EQ(text(p.fileNameKey), "Sunset");
    EXPECT_EQ(text(p.keyword), "Sunset");
    EXPECT_EQ(p.modStartDate, nullptr);
    EXPECT_EQ(p.tokenEndDate, nullptr);
    EXPECT_EQ(p.searchInExif, 1);
    EXPECT_EQ(p.searchInPDF, 1);
    EXPECT_EQ(p.isCheckSubFolder, 1);
    EXPECT_EQ(p.isDistinct, 0);
    EXPECT_EQ(p.isAndSearch, 0);
    EXPECT_EQ(p.folderKind, c.folderKind);
    EXPECT_EQ(text(p.folderPath), c.folderPath);
    EXPECT_EQ(files(p), c.files);
    EXPECT_EQ(p.callback, &ignoreResult);
}

// Modes 4, 5 and 6 give folder kinds 1, 2 and 3. The Folder case has a recent file and still
// expects no files, since the list is used in mode 6 alone; there the path is null in turn.
INSTANTIATE_TEST_SUITE_P(ViewModes, EasySearchRecordTest,
    ::testing::Values(EasyCase {"DefaultSaveFolder", 4, {}, 1, "/home/u/SaveBox", {}},
        EasyCase {"Folder", 5, {"/x.jpg"}, 2, "/home/u/Shown", {}},
        EasyCase {
            "History", 6, {"/home/u/a.jpg", "/home/u/b.pdf"}, 3, std::nullopt, {"/home/u/a.jpg", "/home/u/b.pdf"}},
        EasyCase {"EmptyHistory", 6, {}, 3, std::nullopt, {}}),
    [](const ::testing::TestParamInfo<EasyCase>& info) { return std::string(info.param.name); });

// The item and the state of the subfolder box go in; the other fields are expected.
struct PlaceCase {
    const char* name;
    int item;
    bool subFolderBox;
    int folderKind;
    std::optional<std::string> folderPath;
    bool fileList;
    bool subFolders;
};

class DetailSearchRecordTest : public ::testing::TestWithParam<PlaceCase> { };

TEST_P(DetailSearchRecordTest, FillsByThePlacePopUp)
{
    const PlaceCase& c = GetParam();
    DetailCriteria criteria;
    criteria.keyword = "harbour";
    criteria.searchInPDF = true;
    criteria.distinct = true;
    criteria.andSearch = true;
    criteria.subFolders = c.subFolderBox;
    criteria.placeIndex = c.item;
    SearchRecord record(ignoreResult);
    record.fillForDetailSearch(criteria, kPlaces);
    const SearchParam& p = record.param();

    EXPECT_EQ(p.fileNameKey, nullptr); // empty: none
    EXPECT_EQ(text(p.keyword), "harbour");
    EXPECT_EQ(p.modStartDate, nullptr);
    EXPECT_EQ(p.searchInExif, 0);
    EXPECT_EQ(p.searchInPDF, 1);
    EXPECT_EQ(p.isDistinct, 1);
    EXPECT_EQ(p.isAndSearch, 1);
    EXPECT_EQ(p.isCheckSubFolder, c.subFolders);
    EXPECT_EQ(p.folderKind, c.folderKind);
    EXPECT_EQ(text(p.folderPath), c.folderPath);
    EXPECT_EQ(p.fileList != nullptr, c.fileList);
}

// Item 0 searches subfolders even with the box off, while item 1 follows the box. Items 1 and 3
// both lead to the chosen folder with kind 2, and item 2 alone brings a file list.
INSTANTIATE_TEST_SUITE_P(PlaceItems, DetailSearchRecordTest,
    ::testing::Values(PlaceCase {"DefaultSaveFolderForcesSubFolders", 0, false, 1, "/home/u/SaveBox", false, true},
        PlaceCase {"ChooseFolder", 1, false, 2, "/home/u/Chosen", false, false},
        PlaceCase {"RecentFiles", 2, true, 3, std::nullopt, true, true},
        PlaceCase {"ChosenFolderWithSubFolders", 3, true, 2, "/home/u/Chosen", false, true}),
    [](const ::testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

TEST(SearchRecordTest, KeepsItsOwnCopiesUntilTheNextFill)
{
    SearchRecord record(ignoreResult);
    {
        // These strings are gone when the block ends, so the checks after it pass only if the
        // record holds its own copies.
        SearchPlaces places;
        places.recentFiles = {QString::fromUtf8("/p/\xC3\xA9t\xC3\xA9.jpg")};
        record.fillForEasySearch(QString::fromUtf8("\xC3\xA9t\xC3\xA9 ' ; $(rm)"), 6, places);
    }
    const SearchParam& p = record.param();
    EXPECT_EQ(text(p.fileNameKey), "\xC3\xA9t\xC3\xA9 ' ; $(rm)"); // passed on as data
    EXPECT_EQ(files(p), std::vector<std::string> {"/p/\xC3\xA9t\xC3\xA9.jpg"});

    DetailCriteria criteria;
    criteria.fileNameKey = "b";
    record.fillForDetailSearch(criteria, kPlaces);
    // The reference p still points into the same record, so it shows the second fill. What that
    // fill doesn't set must become null and not keep the first fill's value.
    EXPECT_EQ(p.keyword, nullptr);
    EXPECT_EQ(p.fileList, nullptr);
}

TEST(SearchRecordTest, CheckedRangesCoverTheirDaysCompletely)
{
    DetailCriteria criteria;
    criteria.modifiedOn = true;
    criteria.modFirst = QDate(2024, 5, 1);
    criteria.modLast = QDate(2024, 5, 3);
    SearchRecord record(ignoreResult);
    record.fillForDetailSearch(criteria, kPlaces);
    const SearchParam& p = record.param();

    ASSERT_NE(p.modStartDate, nullptr);
    ASSERT_NE(p.modEndDate, nullptr);
    // The other date range was left off, and null is how the record says so.
    EXPECT_EQ(p.tokenStartDate, nullptr);
    EXPECT_EQ(*p.modStartDate, QDate(2024, 5, 1).startOfDay().toSecsSinceEpoch());
    // The end is the last second of the last day. From 1 to 3 May that makes 3 * 86400 - 1 =
    // 259199 seconds after the start, if the clocks don't change in between.
    EXPECT_EQ(*p.modEndDate, QDateTime(QDate(2024, 5, 3), QTime(23, 59, 59)).toSecsSinceEpoch());
}

// Local time is switched for the daylight-saving case.
class LocalZone {
public:
    explicit LocalZone(const char* zone)
    {
        // The text is copied because the setenv below may invalidate the pointer that getenv
        // returned.
        if (const char* old = std::getenv("TZ"))
            m_old = old;
        setenv("TZ", zone, 1);
        // Makes the C library take up the new TZ value.
        tzset();
    }
    ~LocalZone()
    {
        // A variable that was not set is removed again, since an empty TZ does not mean the same
        // as none.
        if (m_old)
            setenv("TZ", m_old->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> m_old;
};

TEST(SearchDatesTest, EqualDaysAreValidAndCoverTheWholeDayAlsoOnA23HourDay)
{
    LocalZone berlin("Europe/Berlin");
    struct Case {
        QDate day;
        std::time_t seconds;
    };
    // In Berlin the clocks go forward on 31 March and back on 27 October 2024, so these days have
    // 86400, 82800 and 90000 seconds. An end computed as start plus 24 hours would fail on the
    // last two.
    for (const Case& c : {Case {QDate(2024, 5, 1), 24 * 3600}, Case {QDate(2024, 3, 31), 23 * 3600},
             Case {QDate(2024, 10, 27), 25 * 3600}}) {
        EXPECT_TRUE(IsValidSearchRange(true, c.day, c.day));
        const std::time_t start = SearchRangeStart(c.day);
        const std::time_t end = SearchRangeEnd(c.day);
        // The end second belongs to the range, hence the 1.
        EXPECT_EQ(end - start + 1, c.seconds) << c.day.toString().toStdString();
        EXPECT_EQ(QDateTime::fromSecsSinceEpoch(start).time(), QTime(0, 0)) << c.day.toString().toStdString();
        EXPECT_EQ(QDateTime::fromSecsSinceEpoch(end).time(), QTime(23, 59, 59)) << c.day.toString().toStdString();
    }
    EXPECT_FALSE(IsValidSearchRange(true, QDate(2024, 5, 2), QDate(2024, 5, 1)));
    // With the box off the dates are not looked at, so even a reversed pair passes.
    EXPECT_TRUE(IsValidSearchRange(false, QDate(2024, 5, 2), QDate(2024, 5, 1)));
}

} // namespace
} // namespace browser
