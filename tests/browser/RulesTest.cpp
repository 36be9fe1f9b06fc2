/*
 * Checks the browser's rules as plain functions: which area and media a view mode selects, when a
 * task is enabled, what its tooltip says, and how wide the panes and window may be. Most tests
 * walk a table of inputs and expected results without opening a window. The task tests pass a
 * TaskContext built by contextWith, which answers questions about applications from a set of
 * numbers. The last test instead takes its context from CurrentTaskContext, after writing desktop
 * entries for a real launcher to find, and has to restore the global state it changes.
 */
#include "browser/BrowserFrame.h"
#include "browser/TaskActions.h"
#include "browser/ViewModes.h"
#include "core/settings/MFPGlobal.h"
#include "platform/foundation/StringTable.h"
#include "platform/kickora/ApplicationsFixture.h"
#include "platform/kickora/Kickora.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <set>

using namespace browser;

namespace {

TEST(ViewModeTable, EachModeSelectsItsAreaMediaListAndTabs)
{
    struct Row {
        int mode;
        std::optional<int> areaType;
        std::optional<MediaPair> media;
        int listKind;
        std::optional<int> sideTab;
        std::optional<int> scanTag;
    };
    // Area types do not follow the mode numbers: mode 3 has area 4, while modes 4 to 6 share area
    // 3 and differ only in their side tab. Mode 7 has a list and a side tab but no area, hence no
    // media pair.
    const Row rows[] = {
        {0, 0, MediaPair {1, 0}, 0, {}, 11},
        {1, 1, MediaPair {1, 1}, 0, {}, 15},
        {2, 2, MediaPair {2, 2}, 0, {}, 12},
        {3, 4, MediaPair {3, 0}, 1, {}, 13},
        {4, 3, MediaPair {4, 0}, 2, 0, {}},
        {5, 3, MediaPair {4, 0}, 2, 1, {}},
        {6, 3, MediaPair {4, 0}, 2, 2, {}},
        {7, {}, {}, 2, 3, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mode);
        const std::optional<ViewModeInfo> info = InfoForViewMode(row.mode);
        // Stops the test here for a missing mode, since the lines below dereference the optional.
        ASSERT_TRUE(info);
        EXPECT_EQ(info->areaType, row.areaType);
        // Mode 7 has an empty areaType, which must not be dereferenced; the check then compares
        // nullopt with its empty media.
        EXPECT_EQ(info->areaType ? MediaPairForAreaType(*info->areaType) : std::nullopt, row.media);
        EXPECT_EQ(info->listKind, row.listKind);
        EXPECT_EQ(info->sideTab, row.sideTab);
        EXPECT_EQ(info->scanTag, row.scanTag);
        if (row.scanTag) {
            // Checks the way back too: tag 15 must lead to mode 1, as mode 1 leads to tag 15.
            EXPECT_EQ(ViewModeForScanTag(*row.scanTag), row.mode);
        }
    }
    // -1 and 8 lie just outside the valid range 0 to 7.
    for (int bad : {-1, 8, 21})
        EXPECT_FALSE(InfoForViewMode(bad)) << bad;
    // 14 is a gap between the tags in use, 11, 12, 13 and 15, so a plain range check would not be
    // enough.
    for (int badTag : {0, 14, 21})
        EXPECT_FALSE(ViewModeForScanTag(badTag)) << badTag;
    EXPECT_FALSE(MediaPairForAreaType(5));
    EXPECT_FALSE(MediaPairForAreaType(-1));
}

TEST(ViewModeTable, SearchResultsAreNeverStored)
{
    for (int mode = 0; mode <= 6; ++mode)
        EXPECT_TRUE(IsStorableViewMode(mode)) << mode;
    // Mode 7 is valid for InfoForViewMode, yet it must be refused for storage.
    EXPECT_FALSE(IsStorableViewMode(7));
    EXPECT_FALSE(IsStorableViewMode(-1));
}

// A registry where the purposes in `installed` have an application named "App<n>".
TaskContext contextWith(int areaType, int mediaMode, std::set<int> installed, QString pdfApp = {})
{
    TaskContext context;
    context.areaType = areaType;
    context.mediaMode = mediaMode;
    // The lambdas hold their own copies of the set, so the context stays usable after this
    // function returns. Configured and installed give the same answer here, so these tests do not
    // tell the two apart.
    context.purposeConfigured = [installed](int purpose) { return installed.count(purpose) > 0; };
    context.purposeInstalled = [installed](int purpose) { return installed.count(purpose) > 0; };
    // Gives a name for any purpose, installed or not. A tooltip that leaves the name out must
    // therefore have asked whether the application is there.
    context.purposeName = [](int purpose) { return QStringLiteral("App%1").arg(purpose); };
    context.pdfApplicationName = std::move(pdfApp);
    return context;
}

TEST(TaskTable, EnabledFollowsAreaMediaModeAndPurposes)
{
    const std::set<int> all = {1, 2, 3, 4, 8};
    struct Row {
        const char* key;
        int areaType;
        int mediaMode;
        std::set<int> installed;
        bool enabled;
    };
    // Each media mode is the first value of the MediaPair for its area type: 0 goes with 1, 2 with
    // 2, 3 with 4 and 4 with 3. Area 3 refuses save_PC whatever is installed. Album needs purpose
    // 1, CDR 2, Retouch 3 and OCR 4; edit_PDF needs 8 and also refuses areas 0 and 2. The rows
    // listing all purposes but the needed one prove that no other purpose can stand in.
    const Row rows[] = {
        {"save_PC", 0, 1, {}, true},
        {"save_PC", 4, 3, {}, true},
        {"save_PC", 3, 4, all, false},
        {"save_PDF", 3, 4, {}, true},
        {"print_Reprint", 3, 4, {}, true},
        {"send_Mail", 0, 1, {}, true},
        {"edit_mendora", 3, 4, {}, true},
        {"print_CDR", 3, 4, {2}, true},
        {"print_CDR", 3, 4, {1, 3, 4, 8}, false},
        {"edit_Retouch", 3, 4, {3}, true},
        {"edit_Retouch", 3, 4, {}, false},
        {"edit_OCR", 0, 1, {4}, true},
        {"print_Album", 3, 4, {1}, true},
        {"print_Album", 3, 4, {2}, false},
        {"edit_PDF", 3, 4, {8}, true},
        {"edit_PDF", 4, 3, {8}, true},
        {"edit_PDF", 0, 1, all, false},
        {"edit_PDF", 2, 2, all, false},
        {"edit_PDF", 3, 4, {1, 2, 3, 4}, false},
        {"edit_Edit", 3, 4, all, false},
        {"print_DOC", 3, 4, all, false},
        {"no_such_key", 3, 4, all, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.key) + " type " + std::to_string(row.areaType));
        EXPECT_EQ(EnableTaskForKey(row.key, contextWith(row.areaType, row.mediaMode, row.installed)), row.enabled);
    }
}

TEST(TaskTable, ToolTipsNameTheApplicationOfTheirPurpose)
{
    const QString tip = QStringLiteral("Open with %1");
    struct Row {
        const char* key;
        std::set<int> installed;
        QString pdfApp;
        QString expected;
    };
    // print_Reprint shares purpose 1 with print_Album, but falls back to a text from the string
    // table when nothing is installed. edit_PDF takes the PDF application's name, not App8, and
    // without that name its whole tooltip is replaced. Tasks with no application get the template
    // back with %1 still in it.
    const Row rows[] = {
        {"print_CDR", {2}, {}, "Open with App2"},
        {"edit_Retouch", {3}, {}, "Open with App3"},
        {"edit_OCR", {4}, {}, "Open with App4"},
        {"print_Album", {1}, {}, "Open with App1"},
        {"print_Reprint", {1}, {}, "Open with App1"},
        {"print_Reprint", {}, {}, tip.arg(platform::LocalizedString("IDS_GOAL1_MSG_8"))},
        {"edit_PDF", {8}, "Viewer", "Open with Viewer"},
        {"edit_PDF", {8}, {}, platform::LocalizedString("IDS_GOAL2_MSG_11")},
        {"save_PC", {}, {}, tip},
        {"edit_Edit", {}, {}, tip},
        {"print_DOC", {}, {}, tip},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        EXPECT_EQ(TaskTooltip(tip, row.key, contextWith(3, 4, row.installed, row.pdfApp)), row.expected);
    }
    // If the table had no such text, the edit_PDF row above could pass by comparing two empty
    // strings.
    EXPECT_FALSE(platform::LocalizedString("IDS_GOAL2_MSG_11").isEmpty());
}

TEST(TaskTable, UnknownKeysHaveNoAction)
{
    EXPECT_EQ(TaskActionForKey("save_PC"), TaskAction::SavePC);
    EXPECT_EQ(TaskActionForKey("edit_mendora"), TaskAction::EditCorrect);
    // print_DOC has no action, which agrees with its row in the enabling table.
    EXPECT_FALSE(TaskActionForKey("print_DOC"));
    EXPECT_FALSE(TaskActionForKey(""));
}

TEST(SplitLimits, SidePaneAndRightPaneKeepTheirRoom)
{
    EXPECT_EQ(DividerMinCoordinate(), 256);
    // At a width of 1000 this leaves 614 for the pane on the right.
    EXPECT_EQ(DividerMaxCoordinate(1000), 386);

    const PaneFrames narrow {QRectF(0, 0, 200, 500), QRectF(203, 0, 797, 500)};
    // Only the widths are corrected: the side pane grows from 200 to the minimum of 256 and the
    // right pane shrinks from 797 to 740, while its x stays at 203.
    EXPECT_EQ(ConstrainPaneFrames(narrow, 1000), (PaneFrames {QRectF(0, 0, 256, 500), QRectF(203, 0, 740, 500)}));
    const PaneFrames wide {QRectF(0, 0, 300, 500), QRectF(303, 0, 697, 500)};
    EXPECT_EQ(ConstrainPaneFrames(wide, 1000), wide);

    // With a side pane of 256 the panes need 878, so a minimum of 600 is raised and one of 900 is
    // kept. Passing true skips this and returns the 600 unchanged.
    EXPECT_EQ(WindowMinWidth(600, 256, false), 878);
    EXPECT_EQ(WindowMinWidth(900, 256, false), 900);
    EXPECT_EQ(WindowMinWidth(600, 256, true), 600);
    EXPECT_EQ(ResizedWindowWidth(1000, 878), 1000);
    EXPECT_EQ(ResizedWindowWidth(878, 878), 878);
    // The result is the larger of the two widths, so a window may grow freely but never falls
    // below its minimum.
    EXPECT_EQ(ResizedWindowWidth(500, 878), 878);

    const DividerColors colors = BrowserDividerColors();
    EXPECT_EQ(colors.fill, QColor(0xE7, 0xEA, 0xEF));
    EXPECT_EQ(colors.leftEdge, QColor(Qt::white));
    EXPECT_EQ(colors.rightEdge, QColor(0x96, 0x98, 0x9E));
}

} // namespace

namespace {

TEST(TaskRegistry, TheInstalledApplicationsEnableTasksAndNameThemselves)
{
    orvello::test::ApplicationsFixture desktop;
    // The system's MIME database, without the system's applications.
    std::filesystem::create_directories(desktop.path("share").toStdString());
    std::filesystem::create_directory_symlink("/usr/share/mime", desktop.path("share/mime").toStdString());
    // Lists only directories under the fixture, so the applications of the machine running the
    // test cannot enable a task by chance.
    qputenv("XDG_DATA_DIRS", (desktop.path("sys") + ":" + desktop.path("share")).toUtf8());
    platform::Kickora launcher;
    // The global now points at a local object, so it has to be cleared before this test returns.
    core::gMFPGlobal.launcher = &launcher;
    core::gMFPGlobal.MediaMode = core::kMediaDisk;
    // Taken before any entry is written; it shows that both tasks start out disabled.
    const TaskContext bare = CurrentTaskContext(3);
    EXPECT_FALSE(EnableTaskForKey("edit_Retouch", bare));
    EXPECT_FALSE(EnableTaskForKey("edit_PDF", bare));
    EXPECT_EQ(TaskTooltip("Edit with %1", "edit_PDF", bare), platform::LocalizedString("IDS_GOAL2_MSG_11"));

    // Retouch is found through its purpose number, the viewer through being the default
    // application for PDF. The same launcher must pick up both files, as it is not rebuilt in
    // between.
    desktop.entry("retouch.desktop", "Name=Retouch\nExec=recorder %f\nX-Orvello-Purpose=3\n");
    desktop.entry("viewer.desktop", "Name=Page Viewer\nExec=recorder %f\nMimeType=application/pdf;\n");
    desktop.write("config/mimeapps.list", "[Default Applications]\napplication/pdf=viewer.desktop\n");
    const TaskContext installed = CurrentTaskContext(3);
    EXPECT_TRUE(EnableTaskForKey("edit_Retouch", installed));
    EXPECT_EQ(TaskTooltip("Edit with %1", "edit_Retouch", installed), "Edit with Retouch");
    EXPECT_TRUE(EnableTaskForKey("edit_PDF", installed));
    EXPECT_EQ(TaskTooltip("Edit with %1", "edit_PDF", installed), "Edit with Page Viewer");
    // The viewer is still installed, so the refusal comes from the scan area and media mode alone.
    core::gMFPGlobal.MediaMode = core::kMediaDocument;
    EXPECT_FALSE(EnableTaskForKey("edit_PDF", CurrentTaskContext(0))) << "never in the scan views";
    // Drops the pointer before the launcher goes out of scope; later tests would otherwise find a
    // dangling one.
    core::gMFPGlobal.launcher = nullptr;
    core::gMFPGlobal.MediaMode = core::kMediaNone;
}

} // namespace
