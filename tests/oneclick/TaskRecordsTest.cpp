/*
 * Checks the data layer below the task dialogs. PrinterTaskRecords copies the twelve task records
 * of the current printer out of the global settings and back, and also saves them when it has a
 * preference manager. SanitizeTaskRecord repairs single fields. The lists of file names and mail
 * applications travel through the preferences as loosely typed values, so their readers have to
 * cope with content of any shape.
 */
#include "oneclick/TaskRecords.h"
#include "core/settings/StateStore.h"

#include "core/settings/MFPGlobal.h"
#include "core/settings/PrinterSettings.h"
#include "platform/classic/FourCharCode.h"
#include "platform/setora/PreferenceManager.h"
#include "support/TempDir.h"

#include <QVariantMap>
#include <gtest/gtest.h>

using namespace oneclick;
using orvello::test::TempDir;

namespace {

// The file kinds run 0, 1, 2, 0 and so on, so neighbouring records differ and a shifted copy of
// the table would be noticed.
core::PrinterPrefRecord recordFor(const char* printer)
{
    core::PrinterPrefRecord record;
    record.valid = 1;
    record.printerName = platform::Str255(printer);
    for (std::size_t i = 0; i < record.oneClickInfo.size(); ++i)
        record.oneClickInfo[i].curSpportFileID = std::int16_t(i % 3);
    return record;
}

} // namespace

TEST(TaskRecords, FetchAndStoreTheWholeTableOfTheCurrentPrinter)
{
    TempDir dir;
    core::MFPGlobal global;
    // The current printer stands second, so the test fails if the records are taken by position
    // and not by name.
    global.printerPrefs = {recordFor("Other"), recordFor("Mine")};
    global.numPrinterPrefs = 2;
    global.currentPrinterName = platform::Str255("Mine");
    core::PrinterSettings settings(global);
    platform::PreferenceManager prefs(dir / "prefs.plist");
    PrinterTaskRecords store(settings, global, &prefs);

    TaskTable tasks;
    platform::FSSpec app;
    ASSERT_TRUE(store.fetch(tasks, app));
    // fetch() fills a copy. These edits reach the global settings only through store(), which
    // writes the whole table and the application together.
    tasks[4].fileName = platform::Str255("Film");
    tasks[11].autoSave = 1;
    app = platform::FSSpec::fromPath(QStringLiteral("/usr/bin/true"));
    ASSERT_TRUE(store.store(tasks, app));

    EXPECT_EQ(global.printerPrefs[1].oneClickInfo, tasks);
    EXPECT_EQ(global.printerPrefs[1].oneClickLaunchAppSpec, app);
    EXPECT_NE(global.printerPrefs[0].oneClickInfo[4].fileName, platform::Str255("Film"));

    // Reads the file with a new manager into empty settings, so the name found there can only come
    // from what store() saved.
    core::MFPGlobal reread;
    platform::PreferenceManager stored(dir / "prefs.plist");
    core::readPref(stored, reread);
    ASSERT_EQ(reread.printerPrefs.size(), 2U);
    EXPECT_EQ(reread.printerPrefs[1].oneClickInfo[4].fileName, platform::Str255("Film"));
}

TEST(TaskRecords, APrinterWithoutEntryAnswersNoAndLeavesTheCopyAlone)
{
    core::MFPGlobal global;
    global.printerPrefs = {recordFor("Other")};
    // The name still matches, but an invalid record counts as no entry.
    global.printerPrefs[0].valid = 0;
    global.numPrinterPrefs = 1;
    global.currentPrinterName = platform::Str255("Other");
    core::PrinterSettings settings(global);
    PrinterTaskRecords store(settings, global, nullptr);

    TaskTable tasks;
    // Marks the caller's table, so that a fetch() that clears it before failing would be caught.
    tasks[0].fileName = platform::Str255("Kept");
    platform::FSSpec app;
    EXPECT_FALSE(store.fetch(tasks, app));
    EXPECT_EQ(tasks[0].fileName, platform::Str255("Kept"));
    EXPECT_FALSE(store.store(tasks, app));
}

TEST(TaskRecords, OutOfRangeFieldsFallBackToTheirDefaults)
{
    // A case damages one field with spoil and checks it with mended. The kind decides how the
    // application number is judged, and mailers is the length of the mail list it may point into.
    struct Case {
        const char* name;
        int kind;
        int mailers;
        std::function<void(core::ScanActionInfo&)> spoil;
        std::function<bool(const core::ScanActionInfo&)> mended;
    };
    // Several values lie just outside their range: file kind 6 follows 5, the archive PDF kind,
    // and zoom 11 follows 10, the custom zoom. With two mail applications the numbers 0 and 1 are
    // valid, so 2 falls back to -1 while 1 has to stay as it is. A save task falls back to 0
    // instead, because it has no empty choice.
    const Case cases[] = {
        {"file kind", 0, 0, [](auto& t) { t.curSpportFileID = 6; },
            [](const auto& t) { return t.curSpportFileID == 0; }},
        {"negative file kind", 0, 0, [](auto& t) { t.curSpportFileID = -2; },
            [](const auto& t) { return t.curSpportFileID == 0; }},
        {"mail size", 2, 0, [](auto& t) { t.sendMailFileSize = 3; },
            [](const auto& t) { return t.sendMailFileSize == 1; }},
        {"sheet type", 0, 0, [](auto& t) { t.scanInfo.sheetType = 9; },
            [](const auto& t) { return t.scanInfo.sheetType == 0; }},
        {"sheet size", 0, 0, [](auto& t) { t.scanInfo.typeInfo[3].sheetSize = 23; },
            [](const auto& t) { return t.scanInfo.typeInfo[3].sheetSize == 0; }},
        {"stitch size", 0, 0, [](auto& t) { t.scanInfo.typeInfo[0].sheetSize_Merge = -1; },
            [](const auto& t) { return t.scanInfo.typeInfo[0].sheetSize_Merge == 0; }},
        {"zoom", 6, 0, [](auto& t) { t.scanInfo.typeInfo[1].copyZoom = 11; },
            [](const auto& t) { return t.scanInfo.typeInfo[1].copyZoom == 4; }},
        {"mail application beyond the list", 2, 2, [](auto& t) { t.curApplicationID = 2; },
            [](const auto& t) { return t.curApplicationID == -1; }},
        {"mail application within the list", 2, 2, [](auto& t) { t.curApplicationID = 1; },
            [](const auto& t) { return t.curApplicationID == 1; }},
        {"save choice", 0, 0, [](auto& t) { t.curApplicationID = 5; },
            [](const auto& t) { return t.curApplicationID == 0; }},
        {"ocr index", 3, 0, [](auto& t) { t.curApplicationID = 10; },
            [](const auto& t) { return t.curApplicationID == -1; }},
        {"file name with a slash", 0, 0, [](auto& t) { t.fileName = platform::Str255("a/b"); },
            [](const auto& t) { return t.fileName == platform::Str255("IMG"); }},
        {"hidden file name", 0, 0, [](auto& t) { t.fileName = platform::Str255(".x"); },
            [](const auto& t) { return t.fileName == platform::Str255("IMG"); }},
    };
    for (const Case& c : cases) {
        // A fresh record per case keeps the damage of one case out of the next.
        core::ScanActionInfo task;
        task.fileName = platform::Str255("IMG");
        c.spoil(task);
        SanitizeTaskRecord(task, c.kind, c.mailers);
        EXPECT_TRUE(c.mended(task)) << c.name;
    }
}

TEST(TaskRecords, FileKindCodes)
{
    using platform::FourCharCode;
    EXPECT_EQ(SaveKindForFileType(FourCharCode("JPEG")), 0);
    EXPECT_EQ(SaveKindForFileType(FourCharCode("PDFA")), 5);
    // Unknown types and a zero code give no value at all. Answering 0 would pass them off as JPEG.
    EXPECT_EQ(SaveKindForFileType(FourCharCode("GIFf")), std::nullopt);
    EXPECT_EQ(SaveKindForFileType(0), std::nullopt);
}

TEST(TaskFileNamesTest, DefaultsAndMalformedStoresGiveTwelveImgLists)
{
    // The three shapes are a missing value, a value that is no list, and a list whose entry is no
    // list of names.
    const QVariant malformed[] = {QVariant(), QVariant(5), QVariant(QVariantList {QVariant(3)})};
    for (const QVariant& stored : malformed) {
        const auto lists = TaskFileNames::fromStored(stored);
        ASSERT_EQ(lists.size(), 12U);
        for (const QStringList& names : lists)
            EXPECT_EQ(names, QStringList {QStringLiteral("IMG")});
    }
}

TEST(TaskFileNamesTest, StoredListsAreCheckedAndCut)
{
    QVariantList first;
    // Fourteen good names are followed by one with a path in it. The list is cut after ten, which
    // leaves N0 to N9.
    for (int i = 0; i < 14; ++i)
        first.append(QStringLiteral("N%1").arg(i));
    first.append(QStringLiteral("../x"));
    // Only two of the twelve lists are stored, and the second holds nothing but a hidden name. It
    // gets the default name, and the missing lists are added so that twelve come back.
    const QVariant stored = QVariantList {QVariant(first), QVariant(QVariantList {QStringLiteral(".hidden")})};
    const auto lists = TaskFileNames::fromStored(stored);
    ASSERT_EQ(lists.size(), 12U);
    EXPECT_EQ(lists[0].size(), 10);
    EXPECT_EQ(lists[0].first(), QStringLiteral("N0"));
    EXPECT_EQ(lists[1], QStringList {QStringLiteral("IMG")}) << "no usable name: the default";
}

TEST(TaskFileNamesTest, TypedNameMovesToTheTopAndTenStay)
{
    QStringList names;
    for (int i = 0; i < 10; ++i)
        names.append(QStringLiteral("N%1").arg(i));
    // A name already in the list is moved, not added: N4 goes to the front, appears once, and
    // nothing is dropped. A new name makes eleven, so the last one, N9, has to go.
    const QStringList reused = TaskFileNames::withTypedFirst(names, QStringLiteral("N4"));
    EXPECT_EQ(reused.first(), QStringLiteral("N4"));
    EXPECT_EQ(reused.size(), 10);
    EXPECT_EQ(reused.count(QStringLiteral("N4")), 1);
    const QStringList fresh = TaskFileNames::withTypedFirst(names, QStringLiteral("New"));
    EXPECT_EQ(fresh.size(), 10);
    EXPECT_EQ(fresh.first(), QStringLiteral("New"));
    EXPECT_FALSE(fresh.contains(QStringLiteral("N9"))) << "the oldest is dropped";
}

TEST(TaskFileNamesTest, RoundTripThroughThePreferences)
{
    TempDir dir;
    TaskFileNames names;
    names.setNamesFor(2, {QStringLiteral("Mail"), QStringLiteral("IMG")});
    {
        // The first manager is gone at the end of this block, so the second one below has to read
        // the names from the file.
        platform::PreferenceManager prefs(dir / "prefs.plist");
        names.store(&prefs);
    }
    platform::PreferenceManager prefs(dir / "prefs.plist");
    TaskFileNames loaded;
    loaded.load(&prefs);
    EXPECT_EQ(loaded.lists(), names.lists());
}

TEST(MailerListTest, StoredShapeSkipsMalformedEntries)
{
    QVariantMap good {{QStringLiteral("path"), QStringLiteral("/usr/share/applications/a.desktop")},
        {QStringLiteral("deletable"), true}};
    QVariantMap noPath {{QStringLiteral("deletable"), true}};
    // One usable entry, one without a path and one that is a plain number: only the first
    // survives. A stored value that is no list at all gives an empty list.
    const QVariant stored = QVariantList {good, noPath, QVariant(7)};
    const MailerList list = MailerListFromStored(stored);
    ASSERT_EQ(list.size(), 1U);
    EXPECT_TRUE(list[0].deletable);
    EXPECT_EQ(MailerListFromStored(MailerListToStored(list)), list);
    EXPECT_TRUE(MailerListFromStored(QVariant(QStringLiteral("x"))).empty());
}

TEST(MailerListTest, FoundMailersReplaceTheirStoredEntryOrAreInserted)
{
    const MailerList stored {
        {QStringLiteral("/old/a.desktop"), false}, {QStringLiteral("/home/me/mine.desktop"), true}};
    // The two a.desktop paths share a file name, so the found one replaces the old one in place.
    // No stored entry matches b, which is inserted ahead of the user's own entry and moves that
    // from index 1 to 2.
    const MailerList merged =
        MergeFoundMailers(stored, {QStringLiteral("/usr/share/applications/a.desktop"), QStringLiteral("/usr/bin/b")});
    ASSERT_EQ(merged.size(), 3U);
    EXPECT_EQ(merged[0], (MailerEntry {QStringLiteral("/usr/share/applications/a.desktop"), false}));
    EXPECT_EQ(merged[1], (MailerEntry {QStringLiteral("/usr/bin/b"), false}));
    EXPECT_EQ(merged[2], stored[1]);
}
