/*
 * Checks what PreferenceManager gives back when its file is absent, intact, damaged, out of range
 * or impossible to write. Values are set through one manager and read through another on the same
 * path to show that they reached the file. No test calls a separate save: the setters do the
 * storing. Each test works in its own temporary folder, so the files found there are those the
 * test or the manager made.
 */
#include "platform/setora/PreferenceManager.h"

#include "support/PlistFixtures.h"
#include "support/TempDir.h"

#include <QDateTime>
#include <gtest/gtest.h>

using namespace platform;
using orvello::test::TempDir;
namespace fs = std::filesystem;

namespace {

using orvello::test::filesIn;

} // namespace

TEST(PreferenceManager, AMissingFileGivesTheDefaults)
{
    TempDir dir;
    PreferenceManager prefs(dir / "Preferences.plist");
    GeneralPref pref;
    // Moves the struct away from its defaults, so the comparison below shows that getPref
    // overwrote it and did not just leave it alone.
    pref.mainMenuNo = 2;
    prefs.getPref(pref);
    EXPECT_EQ(pref, GeneralPref {});
    EXPECT_FALSE(prefs.prefObjectForKey(QStringLiteral("BrowserViewMode")).isValid());
    EXPECT_TRUE(prefs.winPos().isEmpty());
    EXPECT_TRUE(prefs.lastSelectedPrinter().empty());

    ASSERT_EQ(prefs.createNewPrefFile(), noErr);
    EXPECT_TRUE(fs::exists(dir / "Preferences.plist"));
}

TEST(PreferenceManager, StoredValuesComeBackInANewManager)
{
    TempDir dir;
    GeneralPref pref;
    pref.saveToToday = {0, 1};
    pref.ocrRegionCode = {3, 1, 14};
    pref.mailApplication = 4;
    pref.mainMenuNo = 1;
    {
        PreferenceManager prefs(dir / "Preferences.plist");
        prefs.setPref(pref);
        // The stored objects differ in kind, a map of doubles here and a list of strings next, to
        // show that both nested containers and number types survive the file.
        prefs.setPrefObject(
            QVariantMap {{QStringLiteral("x"), 10.5}, {QStringLiteral("y"), 20.0}}, QStringLiteral("SimpleWindowPos"));
        prefs.setPrefObject(
            QVariantList {QStringLiteral("IMG"), QStringLiteral("Receipt")}, QStringLiteral("PushScanSaveFileNames"));
        prefs.setWinPos(Rect {40, 30, 440, 630});
        prefs.setSortKind_Folder(3);
    }
    // The first manager is gone by now, so these values can come only from the file.
    PreferenceManager prefs(dir / "Preferences.plist");
    GeneralPref read;
    prefs.getPref(read);
    EXPECT_EQ(read, pref);
    EXPECT_EQ(
        prefs.prefObjectForKey(QStringLiteral("SimpleWindowPos")).toMap().value(QStringLiteral("x")).toDouble(), 10.5);
    EXPECT_EQ(prefs.prefObjectForKey(QStringLiteral("PushScanSaveFileNames")).toStringList(),
        (QStringList {QStringLiteral("IMG"), QStringLiteral("Receipt")}));
    EXPECT_EQ(prefs.winPos(), (Rect {40, 30, 440, 630}));
    EXPECT_EQ(prefs.sortKind_Folder(), 3);
}

TEST(PreferenceManager, ACorruptOrTruncatedFileIsKeptAsideAndTheDefaultsUsed)
{
    // Five ways to be unusable: XML that breaks off, plain text, a valid plist whose root is an
    // array instead of a dictionary, and two files nested or chained very deeply.
    const std::string damaged[] = {
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>GeneralPref</key><dict><key>main",
        "not a property list at all",
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><array><integer>1</integer></array></plist>",
        // Once a crash at every start: refused before any parser recurses into it.
        orvello::test::NestedXmlPlist(200000).toStdString(),
        orvello::test::ChainedBinaryPlist(10000).toStdString(),
    };
    for (const std::string& bytes : damaged) {
        TempDir dir;
        const auto file = dir.write("Preferences.plist", bytes);
        PreferenceManager prefs(file);
        GeneralPref pref;
        prefs.getPref(pref);
        EXPECT_EQ(pref, GeneralPref {}) << bytes.substr(0, 80);
        // Fatal, because the next check opens this path. The messages show the first 80 bytes, as
        // some of these inputs are huge.
        ASSERT_FALSE(prefs.movedAsideFile().empty()) << bytes.substr(0, 80);
        EXPECT_EQ(orvello::test::readFile(prefs.movedAsideFile()), bytes) << "the damaged file is kept";
        EXPECT_FALSE(fs::exists(file));

        // Storing again makes a fresh file beside the kept one.
        prefs.setWinPos(Rect {1, 2, 3, 4});
        EXPECT_TRUE(fs::exists(file));
        // Exactly two files, the kept one and the new one: saving must neither overwrite the
        // damaged copy nor leave temporary files behind.
        EXPECT_EQ(filesIn(dir.path()), 2);
    }
}

TEST(PreferenceManager, OutOfRangeStoredValuesFallBackToTheDefaults)
{
    TempDir dir;
    // Good and bad values are mixed in one file, to show how far a bad one reaches.
    const auto file = dir.write("Preferences.plist",
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>Version</key><integer>1</integer>"
        "<key>GeneralPref</key><dict><key>mainMenuNo</key><integer>77</integer>"
        "<key>pdfQuality</key><array><integer>1</integer><integer>9</integer></array></dict>"
        "<key>WinPos</key><array><integer>1</integer><integer>99999</integer><integer>3</integer>"
        "<integer>4</integer></array></dict></plist>");
    PreferenceManager prefs(file);
    GeneralPref pref;
    prefs.getPref(pref);
    EXPECT_EQ(pref.mainMenuNo, 0);
    EXPECT_EQ(pref.pdfQuality[0], 1);
    // The fallback works per element: the 9 becomes 0 while the 1 beside it stays.
    EXPECT_EQ(pref.pdfQuality[1], 0);
    // One coordinate of 99999 costs the whole rectangle, not just that side.
    EXPECT_TRUE(prefs.winPos().isEmpty());
}

TEST(PreferenceManager, ObjectsAPropertyListCannotHoldAreNotStored)
{
    TempDir dir;
    PreferenceManager prefs(dir / "Preferences.plist");
    // QSize makes a valid QVariant but has no property list type, so it must be turned away before
    // it reaches the file.
    prefs.setPrefObject(QVariant::fromValue(QSize(1, 2)), QStringLiteral("Odd"));
    EXPECT_FALSE(prefs.prefObjectForKey(QStringLiteral("Odd")).isValid());
    // The same manager still stores a bool, so the refusal concerned the value and did not stop
    // later storing.
    prefs.setPrefObject(true, QStringLiteral("UseScanDirver"));
    EXPECT_TRUE(prefs.prefObjectForKey(QStringLiteral("UseScanDirver")).toBool());
}

// A settings folder that cannot be made (here a file stands in its place, which
// holds even for root): the failure is reported once, the settings stay.
TEST(PreferenceManager, AFailingSaveIsReportedOnceAndTheSettingsStayInMemory)
{
    TempDir dir;
    const auto blocker = dir.write("config", "a file where the settings folder should be");
    std::vector<OSErr> reported;
    // The handler is static and shared by all managers, and this one holds a reference to a local
    // vector. It has to be cleared before the vector goes out of scope, or a later failure would
    // write to a dead object.
    PreferenceManager::setSaveFailureHandler([&](OSErr code) { reported.push_back(code); });
    PreferenceManager prefs(blocker / "Preferences.plist");
    // Three setters in a row each have something to save, yet one report is expected. Their values
    // must stay readable from memory.
    prefs.setWinPos(Rect {1, 2, 3, 4});
    prefs.setSortKind_Folder(2);
    prefs.setPrefObject(true, QStringLiteral("UseScanDirver"));
    PreferenceManager::setSaveFailureHandler({});

    // Fatal, since front() on an empty vector is undefined.
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NE(reported.front(), noErr);
    EXPECT_EQ(prefs.winPos(), (Rect {1, 2, 3, 4}));
    EXPECT_EQ(prefs.sortKind_Folder(), 2);
    EXPECT_TRUE(prefs.prefObjectForKey(QStringLiteral("UseScanDirver")).toBool());
}
