/*
 * Runs the disk mode's controller over real picture files in a temporary folder and checks what
 * its four sub-views read, sort and remember. A test starts the mode, then picks a sub-view by its
 * tab number: 0 My Box, 1 the folder, 2 the history, 3 the search. The controller asks for the tab
 * and reports back through replaceable hooks, which the tests use to steer it and to record its
 * calls. Settings, preferences and the sub-view slots are shared beyond one controller, so
 * mModeStart() comes first in each test and the fixture resets the settings it changed.
 */
#include "MediaModeStandIn.h"
#include "core/settings/MFPGlobal.h"
#include "pictureview/PicGridModel.h"
#include "pictureview/mfpPicScrollView.h"
#include "pictureview/mfpPicView.h"
#include "pictureview/mfpPicViewManage.h"
#include "platform/foundation/AlertPresenter.h"
#include "platform/foundation/StringTable.h"
#include "platform/fundora/FileUtil.h"
#include "platform/ingesta/CIngesta.h"
#include "platform/setora/PreferenceManager.h"
#include "scanning/media/mfpPicViewControl_DISK.h"
#include "support/CameraPictures.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

namespace {

using scanning::media::mfpPicViewControl_DISK;
namespace fs = std::filesystem;

QString qpath(const fs::path& path)
{
    return QString::fromStdString(path.string());
}

// The disk mode over a My Box of camera pictures in day folders and a
// picture folder, with the browser's tab in the test's hands.
class DiskMode : public ::testing::Test {
protected:
    void SetUp() override
    {
        orvello::test::useTemporaryProgramFolders(root.path(), alerts);
        for (const auto& [day, count] : kDays) {
            // The pictures of one day are an hour apart from 9:00 on, so no two share a shooting
            // time and their order is definite.
            for (int i = 0; i < count; ++i)
                orvello::test::writeCameraPicture(myBox / day.toString(QStringLiteral("yyyy-MM-dd")).toStdString() /
                        QString::asprintf("IMG_%d.jpg", i).toStdString(),
                    QDateTime(day, QTime(9 + i, 0)));
        }
        for (int i = 0; i < 3; ++i)
            orvello::test::writeCameraPicture(
                folder / QString::asprintf("P%d.jpg", i).toStdString(), QDateTime(QDate(2021, 5, 1 + i), QTime(12, 0)));
        // A failed assertion here leaves SetUp, and the framework then skips the test body, so no
        // test runs without a controller.
        ASSERT_EQ(platform::mfp_File_GetDirInfoFromNSStrPath(qpath(myBox), global().autoSaveDir), platform::noErr);
        ASSERT_EQ(platform::mfp_File_GetDirInfoFromNSStrPath(qpath(folder), global().pictureDir), platform::noErr);
        scanning::media::NoBrowserWindow::install();
        global().MediaMode = core::kMediaDisk;
        global().thumbnailSizeLevel = 1;
        global().diskViewKind = 0;
        // The hook reads the member when it is called, so a test changes the tab just by assigning
        // it.
        links().browserTab = [this] { return tab; };
        links().sortedHistoryContainer = [](int, bool) { return QVariantList {}; };
        panel = std::make_unique<QWidget>();
        panel->resize(640, 480);
        // Built last, once the folders, settings and hooks that it works with are in place.
        controller = std::make_unique<mfpPicViewControl_DISK>(standIn.neighbours(), panel.get());
        standIn.attach(*controller);
    }
    void TearDown() override
    {
        // The controller goes before the panel, because its grids and controls live inside that
        // panel. The settings below belong to the whole process and would otherwise reach the next
        // test.
        controller.reset();
        panel.reset();
        links() = {};
        orvello::test::dropTemporaryProgramFolders();
        global().autoSaveDir = {};
        global().pictureDir = {};
        global().MediaMode = core::kMediaNone;
        global().diskViewKind = 0;
        global().thumbnailSizeLevel = 0;
        global().numMemCardProductIDs = 0;
    }
    static core::MFPGlobal& global() { return core::gMFPGlobal; }
    scanning::media::MediaModeAnswers& links() { return answers; }

    scanning::media::MediaModeAnswers answers;
    // Built from answers, which therefore has to be declared before it.
    scanning::media::MediaModeStandIn standIn {answers};

    // Shows the sub-view of the browser's tab `shownTab` and reads it, as the browser does.
    void show(int shownTab)
    {
        tab = shownTab;
        // Asks for the first picture to be selected after reading; the tests that need one
        // selected picture rely on it.
        controller->mSetSelectFirstItemFlag(true);
        controller->mInitialySetUp();
    }
    pictureview::PicGridModel& gridOf(int subView) { return controller->grid(subView)->model(); }
    std::vector<QString> alertTexts() const
    {
        std::vector<QString> texts;
        for (const auto& request : alerts->shown())
            texts.push_back(request.message);
        return texts;
    }

    // Six pictures on four days. The days fall in three years and four different months, so
    // grouping by year gives 3 groups and grouping by month gives 4.
    inline static const std::vector<std::pair<QDate, int>> kDays {
        {QDate(2022, 11, 3), 2}, {QDate(2023, 6, 1), 1}, {QDate(2023, 12, 31), 2}, {QDate(2024, 2, 29), 1}};
    orvello::test::TempDir root;
    fs::path myBox = root.path() / "MyBox";
    fs::path folder = root.path() / "Pictures";
    std::shared_ptr<platform::ScriptedAlertPresenter> alerts = std::make_shared<platform::ScriptedAlertPresenter>();
    int tab = 0;
    std::unique_ptr<QWidget> panel;
    std::unique_ptr<mfpPicViewControl_DISK> controller;
};

TEST_F(DiskMode, MyBoxReadsSortsAndGroupsByShootingDay)
{
    // Stored before the mode starts, because mModeStart() is where the stored kinds are taken
    // over. Kind 1 puts the newest day first.
    platform::PreferenceManager::sharedManager()->setSortKind_MyBox(1);
    ASSERT_TRUE(controller->mModeStart(0));
    controller->mShowInit(0);
    show(0);
    EXPECT_EQ(controller->subView(), mfpPicViewControl_DISK::kMyBox);
    EXPECT_EQ(gridOf(0).mGetNumOfItem(), 6);
    // The slot's index ends at 6, the number of pictures read: 2 + 1 + 2 + 1.
    EXPECT_EQ(mfpPicViewControl_DISK::slotOf(0).index, 6);
    EXPECT_EQ(controller->dateJumpArray(), (QStringList {"2024/02/29", "2023/12/31", "2023/06/01", "2022/11/03"}));
    EXPECT_FALSE(controller->readingPanelShown());
    EXPECT_TRUE(controller->mGetHasImage());

    // Kind 0 turns the order round, and the jump list has to follow, so the oldest day now leads.
    controller->mAct_Sort(0);
    EXPECT_EQ(controller->dateJumpArray().front(), QStringLiteral("2022/11/03"));
}

TEST_F(DiskMode, FolderViewReadsOnlyTheFolderAndSelectsTheFirstPicture)
{
    ASSERT_TRUE(controller->mModeStart(0));
    show(1);
    EXPECT_EQ(controller->subView(), mfpPicViewControl_DISK::kFolder);
    EXPECT_EQ(gridOf(1).mGetNumOfItem(), 3);
    EXPECT_EQ(gridOf(1).mGetNumOfSelectedItem(), 1);
    EXPECT_EQ(global().diskViewKind, 1);
    EXPECT_EQ(controller->currentViewFiles().size(), 3);
    EXPECT_EQ(controller->sortPopUp()->count(), 4);
}

TEST_F(DiskMode, SortKindsSurviveARestartAndTheSearchOrderIsTheFolders)
{
    ASSERT_TRUE(controller->mModeStart(0));
    show(0);
    controller->mAct_Sort(1);
    show(2);
    controller->mAct_Sort(1);
    show(3);
    // The search view has no sort kind of its own: its choice is kept as the folder's, which is
    // why sortKind(1) reads 3 after the restart although the folder view was never shown.
    controller->mAct_Sort(3);

    // Drops the manager held in memory, so the kinds can only come back from what was stored.
    platform::PreferenceManager::resetSharedManager();
    auto again = std::make_unique<mfpPicViewControl_DISK>(standIn.neighbours(), panel.get());
    standIn.attach(*again);
    ASSERT_TRUE(again->mModeStart(0));
    EXPECT_EQ(again->sortKind(0), 1);
    EXPECT_EQ(again->sortKind(1), 3);
    EXPECT_EQ(again->sortKind(2), 1);
}

TEST_F(DiskMode, StoredValuesOutOfRangeReadAsDefaults)
{
    auto* prefs = platform::PreferenceManager::sharedManager();
    prefs->setSortKind_MyBox(9);
    prefs->setSortKind_Folder(-2);
    prefs->setSeparateMode_MyBox(42);
    // A value can be valid for one view and not for another: My Box accepts 1, while the history
    // falls back to 6.
    prefs->setSeparateMode_History(1);
    ASSERT_TRUE(controller->mModeStart(0));
    EXPECT_EQ(controller->sortKind(0), 0);
    EXPECT_EQ(controller->sortKind(1), 0);
    EXPECT_EQ(controller->separateModeMyBox(), 3);
    EXPECT_EQ(controller->separateModeHistory(), 6);
}

TEST_F(DiskMode, HidingDropsMyBoxAndFolderButKeepsHistoryAndSearch)
{
    ASSERT_TRUE(controller->mModeStart(0));
    show(2);
    show(3);
    // My Box is shown last, so it is the current view and has a filled slot when the mode is
    // hidden. The assertion below makes sure there is something to drop.
    show(0);
    ASSERT_NE(mfpPicViewControl_DISK::slotOf(0).cache, nullptr);
    controller->mHideEnd();
    EXPECT_EQ(mfpPicViewControl_DISK::slotOf(0).cache, nullptr);
    EXPECT_EQ(mfpPicViewControl_DISK::slotOf(1).cache, nullptr);
    EXPECT_EQ(gridOf(0).mGetNumOfItem(), 0);
    // The history hook returns an empty list, yet the slot still has a cache; it is the cache's
    // existence that counts here, not its contents.
    EXPECT_NE(mfpPicViewControl_DISK::slotOf(2).cache, nullptr);
    EXPECT_NE(mfpPicViewControl_DISK::slotOf(3).cache, nullptr);
}

TEST_F(DiskMode, DatePicksGroupAndJump)
{
    platform::PreferenceManager::sharedManager()->setSortKind_MyBox(1);
    ASSERT_TRUE(controller->mModeStart(0));
    show(0);
    // A year alone groups by year, which leaves 2024, 2023 and 2022. The pick also stores the new
    // mode in the preferences.
    controller->mAct_JumpToDate(QStringLiteral("2023"), {}, {});
    EXPECT_EQ(controller->separateModeMyBox(), 1);
    EXPECT_EQ(platform::PreferenceManager::sharedManager()->separateMode_MyBox(), 1);
    EXPECT_EQ(controller->dateJumpArray().size(), 3);
    // Adding a month switches to grouping by month: 2024/02, 2023/12, 2023/06 and 2022/11. The
    // pick does not filter, so the other years stay in the list.
    controller->mAct_JumpToDate(QStringLiteral("2023"), QStringLiteral("12"), {});
    EXPECT_EQ(controller->separateModeMyBox(), 2);
    EXPECT_EQ(controller->dateJumpArray().size(), 4);
}

TEST_F(DiskMode, SearchResultsArriveOnlyInTheSearchView)
{
    ASSERT_TRUE(controller->mModeStart(0));
    show(0);
    const QString picture = qpath(folder / "P0.jpg");
    // Posted while My Box is shown, so the result must be dropped and not kept for later: the
    // search view still opens empty, with sorting disabled.
    platform::NotificationCenter::defaultCenter().post(
        QStringLiteral("MFPFileSearchedNotification"), &picture, {{QStringLiteral("path"), picture}});
    show(3);
    EXPECT_EQ(gridOf(3).mGetNumOfItem(), 0);
    EXPECT_FALSE(controller->sortPopUp()->isEnabled());

    platform::NotificationCenter::defaultCenter().post(
        QStringLiteral("MFPFileSearchedNotification"), &picture, {{QStringLiteral("path"), picture}});
    EXPECT_EQ(gridOf(3).mGetNumOfItem(), 1);
    EXPECT_TRUE(controller->sortPopUp()->isEnabled());
    EXPECT_FALSE(controller->readingPanelShown());

    // Refreshing the search view only records it.
    global().diskViewKind = 0;
    // The kind was set to 0 just before, so the 3 can only come from this call. The one result
    // stays, because the search view has no folder to read again.
    controller->mFlushCache(3);
    EXPECT_EQ(global().diskViewKind, 3);
    EXPECT_EQ(gridOf(3).mGetNumOfItem(), 1);
}

TEST_F(DiskMode, AnEmptyFolderShowsItsMessage)
{
    fs::create_directories(root.path() / "Empty");
    ASSERT_TRUE(controller->mModeStart(0));
    // Only the tab is set, without show(), because changing the directory does the reading itself.
    tab = 1;
    controller->mAct_ChangeDirectory(qpath(root.path() / "Empty"));
    EXPECT_EQ(global().pictureDir.pathNSStr, qpath(root.path() / "Empty"));
    EXPECT_EQ(controller->readingMessageKey(), QStringLiteral("IDS_ERROR9_MSG_51"));
    EXPECT_TRUE(controller->readingPanelShown());
    EXPECT_FALSE(controller->sortPopUp()->isEnabled());
}

TEST_F(DiskMode, PushScanQuestionAnswersOnlyForAnExistingAbsoluteFolder)
{
    ASSERT_TRUE(controller->mModeStart(0));
    int shownFolderView = 0;
    links().showFolderView = [&] { ++shownFolderView; };
    const QString scanned = qpath(folder);

    // Refused in turn: a relative path, a missing folder, an empty path, and a good folder while a
    // dialog is open. None of them may bring up the folder view.
    EXPECT_FALSE(controller->mQueryRefreshViewArea(QStringLiteral("Pictures")));
    EXPECT_FALSE(controller->mQueryRefreshViewArea(qpath(root.path() / "missing")));
    EXPECT_FALSE(controller->mQueryRefreshViewArea({}));
    pictureview::mfpPicViewManage::shared().mSetHasDialog(true);
    EXPECT_FALSE(controller->mQueryRefreshViewArea(scanned));
    // The manager is shared by the whole process, so the flag has to be put back for the call
    // below and for later tests.
    pictureview::mfpPicViewManage::shared().mSetHasDialog(false);
    EXPECT_EQ(shownFolderView, 0);

    // Emptied so that the path found afterwards must come from the call. It is stored in its plain
    // form: Pictures/../Pictures becomes Pictures.
    global().pictureDir = {};
    EXPECT_TRUE(controller->mQueryRefreshViewArea(scanned + QStringLiteral("/../Pictures")));
    EXPECT_EQ(shownFolderView, 1);
    EXPECT_EQ(global().pictureDir.pathNSStr, scanned);
    // The tab member is still 0 and the hook only counts, so the switch to the folder view comes
    // from the controller itself.
    EXPECT_EQ(controller->subView(), mfpPicViewControl_DISK::kFolder);
}

TEST_F(DiskMode, ChoosingAFolderOutsideTheFolderViewOnlyBeeps)
{
    ASSERT_TRUE(controller->mModeStart(0));
    show(0);
    const QString before = global().pictureDir.pathNSStr;
    // No one would answer a folder dialog here, so the call must return without opening one.
    controller->mActSelectFolder(nullptr);
    EXPECT_EQ(global().pictureDir.pathNSStr, before);
    EXPECT_EQ(controller->subView(), mfpPicViewControl_DISK::kMyBox);
}

TEST_F(DiskMode, TaskActionsStopWhenAListedFileVanished)
{
    ASSERT_TRUE(controller->mModeStart(0));
    show(1);
    // Marks the picture for the task. All three files are then removed, so it does not matter
    // which of them the sort order put at index 0.
    gridOf(1).mGetListora()->getPicDataH()[0].checked = true;
    fs::remove(folder / "P0.jpg");
    fs::remove(folder / "P1.jpg");
    fs::remove(folder / "P2.jpg");
    // The grid was read before the files went and still lists them, so the action has to look at
    // the disk before it starts.
    controller->mAct_TgtSelect_Save_PC(nullptr);
    const auto texts = alertTexts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), platform::LocalizedString(QStringLiteral("IDS_ERROR8_MSG_1")));
}

TEST_F(DiskMode, ChoosingAFolderInTheFolderViewReadsIt)
{
    const fs::path other = root.path() / "Other";
    orvello::test::writeCameraPicture(other / "Q.jpg", QDateTime(QDate(2020, 2, 2), QTime(12, 0)));
    ASSERT_TRUE(controller->mModeStart(0));
    show(1);
    // The folder dialog is the user's: pick the folder in it once it runs.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->setDirectory(qpath(other));
        dialog->selectFile(qpath(other));
        // accept() is protected in QFileDialog but public in QDialog. Being virtual, the call
        // through the base still runs the file dialog's version.
        static_cast<QDialog*>(dialog)->accept();
    });
    controller->mActSelectFolder(nullptr);
    // Compares resolved paths, since a temporary folder may be reached through a symbolic link and
    // the dialog may spell it differently.
    EXPECT_EQ(
        QFileInfo(global().pictureDir.pathNSStr).canonicalFilePath(), QFileInfo(qpath(other)).canonicalFilePath());
    EXPECT_EQ(gridOf(1).mGetNumOfItem(), 1);
    EXPECT_TRUE(alerts->shown().empty());
}

TEST_F(DiskMode, SortingSelectsTheRememberedTreeRowAgainExceptInTheFolderView)
{
    const QVariantMap row {{QStringLiteral("year"), QStringLiteral("2023")}};
    std::vector<std::pair<int, QVariantMap>> reselected;
    // Only the My Box tree remembers a row; the others answer with nothing selected.
    links().treeSelection = [&](int tree) -> std::optional<QVariantMap> {
        if (tree == scanning::media::MediaSideTrees::kTreeMyBox)
            return row;
        return std::nullopt;
    };
    links().reselectTree = [&](int tree, const QVariantMap& info) { reselected.emplace_back(tree, info); };
    ASSERT_TRUE(controller->mModeStart(0));
    show(0);
    controller->mAct_Sort(1);
    ASSERT_EQ(reselected.size(), 1u);
    EXPECT_EQ(reselected[0].first, scanning::media::MediaSideTrees::kTreeMyBox);
    EXPECT_EQ(reselected[0].second, row);

    show(1);
    controller->mAct_Sort(1);
    // The count is still 1 from the My Box sort, so sorting the folder view added no call.
    EXPECT_EQ(reselected.size(), 1u) << "the folder tree keeps no row";
}

TEST_F(DiskMode, TheStatusBarShowsThePathOfTheOneSelectedPicture)
{
    std::vector<QString> shownPaths;
    int cleared = 0;
    links().showFilePath = [&](const QString& path) { shownPaths.push_back(path); };
    links().clearFilePath = [&] { ++cleared; };
    ASSERT_TRUE(controller->mModeStart(0));
    show(1);
    platform::Listora* list = gridOf(1).mGetListora();
    platform::Listora::setCurrentListora(list);
    controller->mMaintainButtons();
    // Called again with the same selection: the path must not be sent a second time.
    controller->mMaintainButtons();
    ASSERT_EQ(shownPaths.size(), 1u) << "shown once while the selection stays";
    EXPECT_EQ(shownPaths[0], list->path(list->firstSelectedItem()));

    // The path may have been cleared while the view was being set up, so only the increase is
    // checked.
    const int clearedBefore = cleared;
    // Deselects in the list's data directly, so nothing is reported until mMaintainButtons()
    // compares the selection again.
    for (int i = 0; i < list->numOfItems(); ++i)
        list->getPicDataH()[i].selected = false;
    controller->mMaintainButtons();
    EXPECT_EQ(cleared, clearedBefore + 1);
    // The current list is a process-wide pointer into this controller's grid, so it is taken back
    // before TearDown destroys the grid.
    platform::Listora::setCurrentListora(nullptr);
}

// The mode's panel outlives its controller (a program started again in the
// same process builds a new one into it): a controller that goes takes its
// grids and controls with it, so that only the new one's grid is shown.
TEST_F(DiskMode, AControllerThatGoesLeavesItsPanelToTheNextOne)
{
    const auto widgetsIn = [this] { return panel->findChildren<QWidget*>().size(); };
    ASSERT_TRUE(controller->mModeStart(0));
    show(1);
    // The widget count with one controller is the measure for the second one: a higher count later
    // would mean leftovers.
    const qsizetype shown = widgetsIn();
    // Released explicitly, because assigning a new controller straight away would build it in the
    // panel before the old one was destroyed.
    controller.reset();
    EXPECT_EQ(widgetsIn(), 0);

    controller = std::make_unique<mfpPicViewControl_DISK>(standIn.neighbours(), panel.get());
    standIn.attach(*controller);
    ASSERT_TRUE(controller->mModeStart(0));
    show(1);
    EXPECT_EQ(widgetsIn(), shown);
    EXPECT_EQ(panel->findChildren<pictureview::mfpPicScrollView*>().size(), 1);
    EXPECT_EQ(gridOf(1).mGetNumOfItem(), 3);
}

} // namespace
