/*
 * Exercises checks on destination folders, path lengths, number lists and the file kinds offered
 * for a scan task. The folder test uses the fixture's home folder and its record of alerts,
 * because a refusal is both a return value and a message. The others pass plain values and look at
 * results or at arguments changed in place. The application lookup used by the last test is global
 * state, which that test sets and clears again.
 */
#include "core/settings/PathChecks.h"

#include "SettingsFixture.h"
#include "platform/foundation/StringTable.h"

#include <sys/stat.h>

using namespace core;
using namespace platform;

using PathChecksTest = SettingsFixture;

TEST_F(PathChecksTest, DestinationFoldersAreCheckedWithOneAlertEach)
{
    const QString missing = QString::fromStdString((home / "missing").string());
    // The second argument decides whether a missing folder matters: with false it passes silently,
    // with true it fails and raises one alert.
    EXPECT_TRUE(mfp_Util_CheckFilePath(missing, false, nullptr));
    EXPECT_TRUE(alerts->shown().empty());
    EXPECT_FALSE(mfp_Util_CheckFilePath(missing, true, nullptr));
    ASSERT_EQ(alerts->shown().size(), 1u);
    EXPECT_EQ(alerts->shown()[0].message, LocalizedString(QStringLiteral("IDS_ERROR9_MSG_10")));
    EXPECT_EQ(alerts->shown()[0].level, 2);

    // A plain file in the folder's place is refused even where a missing folder would pass.
    const QString file = QString::fromStdString(home.write("plain.txt", "x").string());
    EXPECT_FALSE(mfp_Util_CheckFilePath(file, false, nullptr));
    EXPECT_EQ(alerts->shown().back().message, LocalizedString(QStringLiteral("IDS_ERROR9_MSG_10")));

    // Mode 0555 allows listing and entering the folder but not writing to it, a case with a
    // message of its own.
    std::filesystem::create_directories(home / "readonly");
    ::chmod((home / "readonly").c_str(), 0555);
    if (::access((home / "readonly").c_str(), W_OK) != 0) { // root may write anyway
        EXPECT_FALSE(mfp_Util_CheckFilePath(QString::fromStdString((home / "readonly").string()), true, nullptr));
        EXPECT_EQ(alerts->shown().back().message, LocalizedString(QStringLiteral("IDS_ERROR4_MSG_3")));
    }
    ::chmod((home / "readonly").c_str(), 0755);
    // Earlier alerts stay in the list, and their number depends on whether the block above ran, so
    // the count is taken here instead of being written as a constant.
    const std::size_t shown = alerts->shown().size();
    EXPECT_TRUE(mfp_Util_CheckFilePath(QString::fromStdString((home / "readonly").string()), true, nullptr));
    EXPECT_EQ(alerts->shown().size(), shown);
}

TEST(PathChecks, PathLengthAndByteCounts)
{
    EXPECT_TRUE(mfp_Util_ValidateFilePathLen(QString()));
    // The limit includes the slash: 949 bytes pass and 950 fail. The accented path below has only
    // 476 characters, but in UTF-8 it takes 1 + 475 * 2 = 951 bytes.
    EXPECT_TRUE(mfp_Util_ValidateFilePathLen(QStringLiteral("/") + QString(948, QLatin1Char('a'))));
    EXPECT_FALSE(mfp_Util_ValidateFilePathLen(QStringLiteral("/") + QString(949, QLatin1Char('a'))));
    // Characters outside ASCII count with their encoded bytes.
    EXPECT_FALSE(mfp_Util_ValidateFilePathLen(QStringLiteral("/") + QString(475, QChar(0x00E9))));

    // This count does not follow UTF-8, where the two Japanese characters would need six bytes and
    // the accented letter two. It cannot replace the byte count used for the path limit.
    EXPECT_EQ(mfp_Util_GetNumBytesOfNSString(QStringLiteral("abc")), 3);
    EXPECT_EQ(mfp_Util_GetNumBytesOfNSString(QString::fromUtf8("日本")), 4);
    EXPECT_EQ(mfp_Util_GetNumBytesOfNSString(QString(QChar(0x00E9))), 1);
}

TEST(PathChecks, ContainsLooksAtTheFirstCountEntriesOnly)
{
    // The count is an upper limit, not a promise about the list: a count of 2 hides the 15, while
    // counts larger than the list end the search at its last entry.
    const int list[] = {4, 8, 15};
    EXPECT_EQ(mfp_Util_IsContainsItemInBuffer(8, list, 3), 1);
    EXPECT_EQ(mfp_Util_IsContainsItemInBuffer(15, list, 2), 0);
    EXPECT_EQ(mfp_Util_IsContainsItemInBuffer(4, {}, 3), 0);
    EXPECT_EQ(mfp_Util_IsContainsItemInBuffer(4, list, 0), 0);
    EXPECT_EQ(mfp_Util_IsContainsItemInBuffer(99, list, 1000), 0) << "never past the list";
}

TEST(PathChecks, SupportedFileKindsAreFilteredForTheTask)
{
    struct Case {
        const char* name;
        int sheetType;
        std::array<int, 3> kinds;
        int count;
        int current;
        std::vector<int> expectedKinds;
        int expectedCurrent;
        bool dropped;
    };
    // In the first row the current kind 0 is filtered out, so the first remaining kind, 3, becomes
    // current and the dropped flag is set. In the third row the current kind 4 was not in the list
    // to begin with: it also moves to the first kind, but nothing was filtered and the flag stays
    // false. A count of 9 is cut to the three slots.
    const Case cases[] = {
        {"text document drops JPEG", 5, {0, 3, 0}, 2, 0, {3}, 3, true},
        {"kept kind stays", 0, {0, 1, 3}, 3, 1, {0, 1, 3}, 1, false},
        {"kind no longer offered", 0, {1, 3, 0}, 2, 4, {1, 3}, 1, false},
        {"count beyond the slots", 0, {1, 3, 4}, 9, 4, {1, 3, 4}, 4, false},
    };
    for (const Case& c : cases) {
        ScanActionInfo task;
        task.scanInfo.sheetType = c.sheetType;
        // The call changes the kinds, the count and the current kind in place, so each row works
        // on copies of the table's values.
        std::array<int, 3> kinds = c.kinds;
        int count = c.count;
        int current = c.current;
        bool dropped = false;
        ASSERT_TRUE(mfp_Util_GetCheckedSupportFiles(&task, 0, &kinds, &count, &current, &dropped)) << c.name;
        EXPECT_EQ(std::vector<int>(kinds.begin(), kinds.begin() + count), c.expectedKinds) << c.name;
        EXPECT_EQ(current, c.expectedCurrent) << c.name;
        EXPECT_EQ(dropped, c.dropped) << c.name;
    }
    int count = 1, current = 0;
    bool dropped = false;
    std::array<int, 3> kinds {};
    EXPECT_FALSE(mfp_Util_GetCheckedSupportFiles(nullptr, 0, &kinds, &count, &current, &dropped));
    EXPECT_FALSE(mfp_Util_GetCheckedSupportFiles(nullptr, 0, &kinds, &count, &current, nullptr));
}

TEST(PathChecks, TheOcrTaskTakesTheKindsOfItsFirstKnownApplication)
{
    // Knows a single application, whose list has an unsupported type between PDF and JPEG.
    // Returning false marks a creator as unknown.
    SetApplInfoLookup([](OSType creator, ApplFileTypes& info) {
        if (creator != FourCharCode("ocrt"))
            return false;
        info.valid = true;
        info.fileTypes = {kTypePDF, FourCharCode("XXXX"), kTypeJPEG};
        return true;
    });
    ScanActionInfo task;
    task.applicationList = {FourCharCode("gone"), FourCharCode("ocrt")};
    // The kind passed in is replaced by the application's own list. PDF becomes kind 3 and JPEG
    // kind 0, the unsupported type leaves no gap, and so two kinds remain. Kind 1 is no longer
    // among them, which moves the current kind to 3.
    std::array<int, 3> kinds {1, 0, 0};
    int count = 1, current = 1;
    bool dropped = false;
    ASSERT_TRUE(mfp_Util_GetCheckedSupportFiles(&task, 3, &kinds, &count, &current, &dropped));
    // Position 0 holds an unknown application, so the choice moves on to position 1 and is stored
    // in the task.
    EXPECT_EQ(task.curApplicationID, 1);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(kinds[0], 3);
    EXPECT_EQ(kinds[1], 0);
    EXPECT_EQ(current, 3);
    // The lookup would otherwise stay in place for later tests in this process.
    SetApplInfoLookup(nullptr);
}
