/*
 * Opens the grid's context menu by right click and checks which items are enabled and what
 * choosing them does. The tag links everything: the menu handler records titles and states by tag
 * and picks the requested item if it is enabled. Check, copy and trash act on the clicked picture
 * and paste on the picture folder, while items 11, 23, 24 and 51 go to the controller by action
 * name. The clipboard, the data folder variable and the picture folder are shared by the whole
 * process, so the fixture clears or restores them around each test.
 */
#include "InputFixture.h"
#include "pictureview/PicGridWithoutWindow.h"

#include "platform/foundation/Workspace.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QUrl>
#include <map>

using namespace pictureview;
using orvello::test::InputFixture;
using orvello::test::TempDir;
using platform::PicData;
namespace fs = std::filesystem;

namespace {

QString Q(const fs::path& path)
{
    return QString::fromStdString(path.string());
}

class GridMenu : public InputFixture {
protected:
    void SetUp() override
    {
        InputFixture::SetUp();
        savedPictureDir = core::gMFPGlobal.pictureDir;
        savedDataHome = qgetenv("XDG_DATA_HOME");
        // A file left on the clipboard by an earlier test would enable the paste item and change
        // the expected sets of tags.
        QGuiApplication::clipboard()->clear();
    }
    void TearDown() override
    {
        core::gMFPGlobal.pictureDir = savedPictureDir;
        // qgetenv gives an empty array for an unset variable, so an empty value is restored by
        // unsetting.
        if (savedDataHome.isEmpty())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", savedDataHome);
        InputFixture::TearDown();
    }
    void makeMenuGrid(int count)
    {
        makeInputGrid(count);
        // Answers the menu in place of a user. States are collected before the chosen action runs,
        // so a test sees the menu as it was when opened. Returning nullptr closes it without a
        // choice.
        window.menu = [this](QMenu& menu, const QPoint&) -> QAction* {
            enabled.clear();
            titles.clear();
            QAction* chosen = nullptr;
            for (QAction* action : menu.actions()) {
                if (action->isSeparator())
                    continue;
                const int tag = action->data().toInt();
                enabled[tag] = action->isEnabled();
                titles[tag] = action->text();
                // A disabled item is never returned, just as a user could not pick it, so asking
                // for one has no effect.
                if (tag == choose && action->isEnabled())
                    chosen = action;
            }
            return chosen;
        };
    }
    // Right click at a grid point, choosing the item with `tag` (0 none).
    void rightClick(const QPointF& gridPoint, int tag = 0)
    {
        choose = tag;
        const QPoint at = toWidget(gridPoint).toPoint();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, view->mapToGlobal(at));
        QApplication::sendEvent(view.get(), &event);
    }
    std::set<int> enabledTags() const
    {
        std::set<int> tags;
        for (const auto& [tag, on] : enabled)
            if (on)
                tags.insert(tag);
        return tags;
    }
    void setPictureFolder(const fs::path& folder)
    {
        fs::create_directories(folder);
        core::gMFPGlobal.pictureDir.pathNSStr = Q(folder);
    }

    int choose = 0;
    std::map<int, bool> enabled;
    std::map<int, QString> titles;
    platform::DirInfo savedPictureDir;
    QByteArray savedDataHome;
    TempDir elsewhere;
};

TEST_F(GridMenu, RightClickOnEmptySpaceClearsTheSelection)
{
    makeMenuGrid(3);
    click(picture(0));
    click(picture(2), Qt::ControlModifier);
    // The three pictures all lie in the top row, so (450, 100) is over none of them.
    rightClick({450, 100});
    EXPECT_EQ(selected(), std::set<int>());
    // Clearing the selection leaves the checks from the two clicks, so uncheck all (24) is
    // enabled, and the unchecked record 1 keeps check all (23) enabled.
    EXPECT_EQ(enabledTags(), std::set<int>({23, 24, 51}));
    EXPECT_EQ(enabled.size(), 9u);
    for (const auto& [tag, title] : titles)
        EXPECT_FALSE(title.isEmpty()) << tag;
}

TEST_F(GridMenu, UncheckOnACheckedPictureRemovesItFromTheImageList)
{
    makeMenuGrid(3);
    click(picture(1));
    click(picture(0));
    ASSERT_EQ(tray(), std::set<int>({0, 1}));

    rightClick(picture(1), 22);
    // Recorded while record 1 was still checked, so 22 is offered instead of 21. Two of three
    // records were checked, so 23 and 24 are both enabled.
    EXPECT_EQ(enabledTags(), std::set<int>({11, 22, 23, 24, 32, 41, 51}));
    EXPECT_EQ(checked(), std::set<int>({0}));
    EXPECT_EQ(tray(), std::set<int>({0}));
    EXPECT_EQ(selected(), std::set<int>({1}));

    // On the check box too the check item checks, it never just keeps.
    rightClick(checkBox(1), 21);
    EXPECT_EQ(enabledTags(), std::set<int>({11, 21, 23, 24, 32, 41, 51}));
    EXPECT_EQ(checked(), std::set<int>({0, 1}));
    EXPECT_EQ(tray(), std::set<int>({0, 1}));
}

TEST_F(GridMenu, MenuOnAnUnloadedPictureHasNoTarget)
{
    makeMenuGrid(3);
    record(2).thumbState = 1;
    // Without a target item 21 is disabled, so the choice has no effect.
    rightClick(picture(2), 21);
    EXPECT_EQ(enabledTags(), std::set<int>({23, 51}));
    EXPECT_EQ(checked(), std::set<int>());
}

TEST_F(GridMenu, CheckAllFollowsTheCheckedCount)
{
    makeMenuGrid(0);
    rightClick({100, 300});
    EXPECT_TRUE(enabled[23]) << "an empty grid";
    EXPECT_FALSE(enabled[24]);

    makeMenuGrid(2);
    for (int i = 0; i < 2; ++i)
        record(i).checked = 1;
    rightClick({450, 100});
    EXPECT_FALSE(enabled[23]) << "all checked";
    EXPECT_TRUE(enabled[24]);
}

TEST_F(GridMenu, ControllerItemsReachTheCurrentController)
{
    makeMenuGrid(2);
    // One checked record out of two keeps both 23 and 24 enabled, so every item in the loop can be
    // chosen.
    record(1).checked = 1;
    for (const int tag : {11, 23, 24, 51})
        rightClick(picture(0), tag);
    EXPECT_EQ(neighbours.controllerActions,
        QStringList({"mAct_Zoom", "mAct_AllSelect", "mAct_AllUnselect", "mAct_FlushCache"}));
}

// Paste is enabled exactly for one existing local file on the clipboard.
TEST_F(GridMenu, PasteNeedsAnExistingFileOnTheClipboard)
{
    makeMenuGrid(1);
    struct Clip {
        const char* name;
        QList<QUrl> urls;
        bool enabled;
    };
    const fs::path file = elsewhere.write("a.jpg", "a");
    fs::create_directories(elsewhere / "folder");
    const Clip clips[] = {
        {"file", {QUrl::fromLocalFile(Q(file))}, true},
        {"folder", {QUrl::fromLocalFile(Q(elsewhere / "folder"))}, false},
        {"missing file", {QUrl::fromLocalFile(Q(elsewhere / "gone.jpg"))}, false},
        {"remote place", {QUrl("sftp://host/a.jpg")}, false},
        {"nothing", {}, false},
    };
    for (const Clip& clip : clips) {
        // The clipboard takes ownership of the data, so it is allocated here and not deleted.
        auto* data = new QMimeData;
        data->setUrls(clip.urls);
        QGuiApplication::clipboard()->setMimeData(data);
        rightClick({450, 100});
        EXPECT_EQ(enabled[33], clip.enabled) << clip.name;
    }
}

TEST_F(GridMenu, CopyPutsThePicturesFileOnTheClipboard)
{
    makeMenuGrid(2);
    rightClick(picture(1), 32);
    EXPECT_EQ(platform::ClipboardItemPath(), record(1).pathNSStr);
}

TEST_F(GridMenu, PasteCopiesInOrDuplicatesAndNeverReplaces)
{
    makeMenuGrid(1);
    const fs::path pictures = elsewhere / "Pictures";
    setPictureFolder(pictures);
    const fs::path outside = elsewhere.write("away/IMG.jpg", "outside");
    platform::SetClipboardItemPath(Q(outside));

    rightClick({450, 100}, 33);
    EXPECT_EQ(orvello::test::readFile(pictures / "IMG.jpg"), "outside");
    EXPECT_EQ(neighbours.controllerActions, QStringList({"mAct_FlushCache"}));

    // The same name from elsewhere again, then the copy in the folder itself.
    elsewhere.write("away/IMG.jpg", "changed");
    // The name is taken, so the changed file becomes IMG copy.jpg and IMG.jpg keeps its old
    // content.
    rightClick({450, 100}, 33);
    // Pasting the folder's own IMG.jpg duplicates it. IMG copy.jpg exists from the previous paste,
    // so this one becomes IMG copy 2.jpg.
    platform::SetClipboardItemPath(Q(pictures / "IMG.jpg"));
    rightClick({450, 100}, 33);
    EXPECT_EQ(
        orvello::test::namesIn(pictures), (std::vector<std::string> {"IMG copy 2.jpg", "IMG copy.jpg", "IMG.jpg"}));
    EXPECT_EQ(orvello::test::readFile(pictures / "IMG.jpg"), "outside");
    EXPECT_EQ(orvello::test::readFile(pictures / "IMG copy.jpg"), "changed");
    EXPECT_EQ(window.beeps, 0);
}

TEST_F(GridMenu, PasteWithoutAUsableFileOrFolderBeeps)
{
    makeMenuGrid(1);
    const fs::path pictures = elsewhere / "Pictures";
    setPictureFolder(pictures);
    QGuiApplication::clipboard()->setText("IMG.jpg");
    // Called directly, because the menu does not enable paste without a file on the clipboard.
    grid->performPasteAction();
    EXPECT_EQ(window.beeps, 1);
    EXPECT_TRUE(orvello::test::namesIn(pictures).empty());

    platform::SetClipboardItemPath(Q(elsewhere.write("IMG.jpg", "x")));
    // Now the file is usable and only the folder is missing; paste beeps and does not create it.
    core::gMFPGlobal.pictureDir.pathNSStr = Q(elsewhere / "no such folder");
    grid->performPasteAction();
    EXPECT_EQ(window.beeps, 2);
    EXPECT_FALSE(fs::exists(elsewhere / "no such folder"));
    EXPECT_TRUE(neighbours.controllerActions.isEmpty());
}

TEST_F(GridMenu, TrashMovesThePictureIntoTheUsersTrash)
{
    makeMenuGrid(2);
    // Points the trash into the temporary folder, so the user's own is not touched. A trashed file
    // goes to Trash/files, with a .trashinfo file named after it in Trash/info.
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString((elsewhere / "data").string()));
    const fs::path file = record(1).pathNSStr.toStdString();
    rightClick(picture(1), 41);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(fs::exists(elsewhere / "data/Trash/files" / file.filename()));
    EXPECT_TRUE(fs::exists(elsewhere / "data/Trash/info" / (file.filename().string() + ".trashinfo")));
    EXPECT_EQ(neighbours.controllerActions, QStringList({"mAct_FlushCache"}));
    EXPECT_EQ(window.beeps, 0);

    // The file is gone now: the second try only beeps.
    rightClick(picture(1), 41);
    EXPECT_EQ(window.beeps, 1);
    // Still the one call from the first try: a failed move reports nothing to the controller.
    EXPECT_EQ(neighbours.controllerActions.size(), 1);
}

TEST_F(GridMenu, WithoutATrashTheFileStays)
{
    makeMenuGrid(1);
    // A data folder that cannot be made: no trash to move into.
    const fs::path blocker = elsewhere.write("blocker", "not a folder");
    // The blocker is a plain file, so no folder can be created below it and the trash cannot be
    // set up.
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString((blocker / "data").string()));
    const fs::path file = record(0).pathNSStr.toStdString();
    rightClick(picture(0), 41);
    EXPECT_TRUE(fs::exists(file));
    EXPECT_EQ(window.beeps, 1);
    EXPECT_TRUE(neighbours.controllerActions.isEmpty());
}

struct MenuRuleCase {
    const char* name;
    // With a target, hasSelected decides between check (21) and uncheck (22); without one it has
    // no effect.
    bool hasTarget, hasSelected;
    std::set<int> enabled;
};

const MenuRuleCase kMenuRules[] = {
    {"NoTarget", false, false, {23, 51}},
    {"UncheckedTarget", true, false, {11, 21, 23, 32, 41, 51}},
    {"CheckedTarget", true, true, {11, 22, 23, 32, 41, 51}},
    {"CheckedWithoutTargetEnablesNoUncheck", false, true, {23, 51}},
};

class MenuRules : public GridMenu, public ::testing::WithParamInterface<MenuRuleCase> { };

TEST_P(MenuRules, EnablingFollowsTagAndFlags)
{
    makeInputGrid(2); // nothing checked
    const MenuRuleCase& c = GetParam();
    std::set<int> on;
    for (const std::int32_t tag : PicGridModel::kMenuTags) {
        // A tag counts as on if either value enables it. So neither value may enable paste (33)
        // while the clipboard is empty, or 24 while nothing is checked.
        for (const bool hasItems : {false, true}) {
            const auto state = grid->updateMenuItem(tag, hasItems, c.hasTarget, c.hasSelected, std::nullopt);
            ASSERT_TRUE(state);
            if (state->enabled)
                on.insert(tag);
        }
    }
    EXPECT_EQ(on, c.enabled);
    EXPECT_FALSE(grid->updateMenuItem(12, true, true, true, std::nullopt)) << "other tags are left alone";
}

INSTANTIATE_TEST_SUITE_P(Grid, MenuRules, ::testing::ValuesIn(kMenuRules),
    [](const ::testing::TestParamInfo<MenuRuleCase>& info) { return std::string(info.param.name); });

TEST(MenuTitles, EachTagHasItsKey)
{
    pictureview::PicGridWithoutWindow window;
    // The title keys have to be available before the grid has a frame, a list or neighbours.
    PicGridModel grid(window);
    const std::pair<int, const char*> keys[] = {{11, "IDS_POP_MENU_MSG1"}, {21, "IDS_POP_MENU_MSG8"},
        {22, "IDS_POP_MENU_MSG9"}, {23, "IDS_POP_MENU_MSG10"}, {24, "IDS_POP_MENU_MSG11"}, {32, "IDS_POP_MENU_MSG4"},
        {33, "IDS_POP_MENU_MSG3"}, {41, "IDS_POP_MENU_MSG5"}, {51, "IDS_POP_MENU_MSG7"}};
    for (const auto& [tag, key] : keys)
        EXPECT_EQ(grid.updateMenuItem(tag, false, false, false, std::nullopt)->titleKey, QString::fromLatin1(key));
}

} // namespace

// Grids are made before the browser installs its neighbours: until then the
// grid does its own part of each action alone, and afterwards it reaches the
// installed ones.
TEST_F(GridMenu, AGridWithoutNeighboursActsAloneUntilTheyAreInstalled)
{
    makeMenuGrid(3);
    // Undoes what makeGrid set, so the grid falls back on the installed neighbours.
    grid->setNeighbours(nullptr);
    // Stops the test if neighbours are still installed from elsewhere, since the first part needs
    // the grid to have none.
    ASSERT_EQ(PicGridNeighbours::installed(), nullptr);
    for (const int tag : {11, 23, 24, 51})
        rightClick(picture(0), tag);
    click(checkBox(1));
    EXPECT_EQ(record(1).checked, 1);
    doubleClick(picture(2));
    EXPECT_EQ(record(2).selected, 1);

    PicGridNeighbours::install(&neighbours);
    rightClick(picture(0), 11);
    click(checkBox(0));
    // Uninstalled before the checks, because a failing ASSERT leaves the test at once and the
    // global pointer would then outlive neighbours.
    PicGridNeighbours::install(nullptr);
    // One entry only: the four menu choices made before the installation reached nobody. In the
    // same way the earlier check on record 1 is not added to the image list afterwards.
    EXPECT_EQ(neighbours.controllerActions, QStringList({"mAct_Zoom"}));
    ASSERT_EQ(neighbours.addedToTray.size(), 1u);
    EXPECT_EQ(neighbours.addedToTray[0].pathNSStr, record(0).pathNSStr);
}
