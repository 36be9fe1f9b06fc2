/*
 * Runs the folder tree and its copy, paste, trash and refresh commands on real folders in a
 * temporary directory. The manager gets its volumes, user places and beep from functions set by
 * the fixture, and initContent builds the roots from them, so a test that changes the places or
 * volumes has to call it again. Commands arrive as posted notifications or as direct calls and act
 * on the selected path. Results are read from the disk, the tree's rows, the host's lines and the
 * number of beeps, which count refusals.
 */
#include "SidePaneFixture.h"
#include "support/TempDir.h"

#include "browser/sidepane/FileListViewMgr.h"
#include "browser/sidepane/MFPTreeView.h"
#include "browser/sidepane/SidePaneNames.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Workspace.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QStandardPaths>
#include <QUrl>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <utility>

namespace {

using namespace browser::sidepane;
using orvello::test::labelsUnder;
using orvello::test::pick;
using orvello::test::selectedRow;
namespace fs = std::filesystem;

// Turns a path into the text the manager and the labels use, so that both sides of a comparison
// are made the same way.
QString Q(const fs::path& path)
{
    return QString::fromStdString(path.string());
}

// A temporary folder as the only volume:
//   alpha/inner/deep, Beta/, filesonly/a.jpg, Gamma/, .hidden/, file.txt,
//   link -> alpha
class FolderTree : public ::testing::Test {
protected:
    FolderTree()
    {
        fs::create_directories(dir / "alpha/inner/deep");
        fs::create_directories(dir / "Beta");
        fs::create_directories(dir / "Gamma");
        fs::create_directories(dir / ".hidden");
        dir.write("filesonly/a.jpg", "jpeg");
        dir.write("file.txt", "text");
        fs::create_directory_symlink(dir / "alpha", dir / "link");
        // These are set before initContent, so that the first roots come from the temporary folder
        // and not from the machine's own home and mounts.
        manager.setUserPlaces([] { return QList<UserPlace> {}; });
        manager.setVolumePaths([this] { return QStringList {Q(dir.path())}; });
        manager.setBeep([this] { ++beeps; });
        manager.initContent();
    }

    QAbstractItemModel& model() { return *view.model(); }
    QModelIndex root() { return model().index(0, 0); }
    // The row of a folder of the tree by its names below the root.
    QModelIndex row(const QStringList& names)
    {
        // Each name is searched among the labels of the level reached so far. A last name that is
        // not listed gives -1 from indexOf and thereby an invalid index, which then compares
        // unequal to any real row.
        QModelIndex index = root();
        for (const QString& name : names) {
            const QStringList labels = labelsUnder(model(), index);
            index = model().index(int(labels.indexOf(name)), 0, index);
        }
        return index;
    }

    // The folder is declared first and so removed last, after the manager and view that show it
    // are gone.
    orvello::test::TempDir dir;
    orvello::test::RecordingHost host;
    MFPTreeView view {{MFPTreeView::Copy, MFPTreeView::Paste, MFPTreeView::Trash, MFPTreeView::Refresh}};
    FileListViewMgr manager {&view};
    int beeps = 0;
};

TEST_F(FolderTree, ChildrenAreRealVisibleFoldersInCaseInsensitiveOrder)
{
    EXPECT_EQ(labelsUnder(model()), QStringList {Q(dir.path())});
    // Plain character order would put Beta and Gamma before alpha. The hidden folder, the file and
    // the link are on the disk but get no row.
    EXPECT_EQ(labelsUnder(model(), root()), (QStringList {"alpha", "Beta", "filesonly", "Gamma"}));
    EXPECT_FALSE(model().hasChildren(row({"filesonly"}))) << "a folder of files only has no expander";
    EXPECT_TRUE(model().hasChildren(row({"alpha"})));
}

TEST_F(FolderTree, AnExpanderShowsOnlyWhereAShownFolderLies)
{
    // Each folder's link count differs: the expander follows what is shown.
    fs::create_directories(dir / "onlyhidden/.cache");
    // These folders are made after initContent and still appear without a refresh, because the
    // root's children are first read in the loop below. A folder holding just a link gets no
    // expander, while "twoinside" gets one for its single visible folder.
    fs::create_directories(dir / "onlylink");
    fs::create_directory_symlink(dir / "alpha", dir / "onlylink/to-alpha");
    fs::create_directories(dir / "twoinside/one");
    fs::create_directories(dir / "twoinside/.two");
    const struct {
        QString folder;
        bool expander;
    } cases[] = {{"alpha", true}, {"Beta", false}, {"filesonly", false}, {"onlyhidden", false}, {"onlylink", false},
        {"twoinside", true}};
    for (const auto& c : cases)
        EXPECT_EQ(model().hasChildren(row({c.folder})), c.expander) << c.folder.toStdString();
    // Asking for a deeper row goes through its parents first, so this also covers folders whose
    // own parent was read on demand.
    EXPECT_FALSE(model().hasChildren(row({"alpha", "inner", "deep"}))) << "a leaf two levels down";
    EXPECT_TRUE(model().hasChildren(row({"alpha", "inner"})));
}

TEST_F(FolderTree, OnlyRealVisibleNonSystemFoldersAreDisplayable)
{
    // The search path passes although it names no folder on the disk, since its row has to be
    // selectable like a folder. The system folders are refused by their paths, so the result does
    // not depend on the machine.
    const struct {
        QString path;
        bool shown;
    } cases[] = {
        {Q(dir / "alpha"), true},
        {kSearchResultPath, true},
        {Q(dir / ".hidden"), false},
        {Q(dir / "link"), false},
        {Q(dir / "file.txt"), false},
        {Q(dir / "gone"), false},
        {"/usr", false},
        {"/proc", false},
        {"/sys", false},
        {"/run", false},
        {"/boot", false},
        {"/lost+found", false},
        {"/Network", false},
    };
    for (const auto& item : cases)
        EXPECT_EQ(FileListDataSourceItem::isDisplayableDirectory(item.path), item.shown) << item.path.toStdString();
}

TEST_F(FolderTree, SelectingAPathOpensOnlyItsAncestors)
{
    // The root and "alpha" must open for the row to be seen; "inner" itself stays closed.
    manager.selectPath(Q(dir / "alpha/inner"));
    EXPECT_EQ(selectedRow(view), row({"alpha", "inner"}));
    EXPECT_TRUE(view.isExpanded(root()));
    EXPECT_TRUE(view.isExpanded(row({"alpha"})));
    EXPECT_FALSE(view.isExpanded(row({"alpha", "inner"})));
    EXPECT_EQ(manager.selectedPath(), Q(dir / "alpha/inner"));
    EXPECT_TRUE(host.calls.isEmpty()) << "the disk controller's own folder is not handed back";
}

TEST_F(FolderTree, SelectionsThatChangeNothingLeaveTheNextPickForwarded)
{
    // The four paths are the row already selected, a missing name in the root, a missing name in a
    // folder that exists, and a path below no root.
    for (const QString& path : {Q(dir / "Beta"), Q(dir / "nowhere"), Q(dir / "filesonly/x"), QString("/elsewhere")}) {
        // Each round starts again from Beta, since the round before ended on Gamma and picking
        // Gamma once more would change nothing.
        manager.selectPath(Q(dir / "Beta"));
        manager.selectPath(path);
        host.calls.clear();
        pick(view, row({"Gamma"}));
        EXPECT_EQ(host.calls, QStringList {"changeDirectory " + Q(dir / "Gamma")}) << path.toStdString();
    }
}

TEST_F(FolderTree, TheLongestMountPathIsTheRoot)
{
    // alpha/inner/deep lies below both volumes. The second has the longer path and must win, so
    // the folder is found as "inner", then "deep", below row 1, and the first root stays closed.
    manager.setVolumePaths([this] { return QStringList {Q(dir.path()), Q(dir / "alpha")}; });
    manager.initContent();
    manager.selectPath(Q(dir / "alpha/inner/deep"));
    const QModelIndex alphaRoot = model().index(1, 0);
    EXPECT_EQ(selectedRow(view), model().index(0, 0, model().index(0, 0, alphaRoot)));
    EXPECT_FALSE(view.isExpanded(root()));
}

// The home and Pictures folders head the tree, wherever they lie, so that a
// home outside the listed volumes is one click away; a folder in them is
// shown under them.
TEST_F(FolderTree, HomeAndPicturesAreTheFirstRootsAndTakeTheirFolders)
{
    // Pictures lies in the home and the home in the volume, so 2024 is below three roots at once.
    fs::create_directories(dir / "people/ann/Pictures/2024");
    const QString home = Q(dir / "people/ann");
    const QString pictures = Q(dir / "people/ann/Pictures");
    manager.setUserPlaces([&] { return QList<UserPlace> {{home, "Home"}, {pictures, "Pictures"}}; });
    manager.initContent();
    EXPECT_EQ(labelsUnder(model()), (QStringList {"Home", "Pictures", Q(dir.path())}));
    // Being a root of its own does not take Pictures away from the home's children.
    EXPECT_EQ(labelsUnder(model(), model().index(0, 0)), QStringList {"Pictures"});

    manager.selectPath(pictures + "/2024");
    // The longest of the three roots is Pictures in row 1, and 2024 is its first child.
    EXPECT_EQ(selectedRow(view), model().index(0, 0, model().index(1, 0)));
    EXPECT_FALSE(view.isExpanded(root()));
    pick(view, model().index(0, 0));
    // The host is given the folder's path, not the label "Home" that the row shows.
    EXPECT_EQ(host.calls, QStringList {"changeDirectory " + home});

    // A home that is a listed volume is listed once, as the home.
    manager.setVolumePaths([&] { return QStringList {home, Q(dir.path())}; });
    manager.initContent();
    EXPECT_EQ(labelsUnder(model()), (QStringList {"Home", "Pictures", Q(dir.path())}));
    // The user's folders are roots: the Trash never takes them.
    pick(view, model().index(0, 0));
    // The refusal is one beep and no change on the disk.
    platform::NotificationCenter::defaultCenter().post(kFileTreeTrashNotification);
    EXPECT_EQ(beeps, 1);
    EXPECT_TRUE(fs::exists(dir / "people/ann"));
}

TEST(UserPlaces, TheHomeAndItsPicturesFolderWhenTheyExist)
{
    orvello::test::TempDir home;
    // An optional tells a variable that was not set from one set to an empty text, so the loop at
    // the end can put back exactly what was there.
    const std::optional<QByteArray> savedHome =
        qEnvironmentVariableIsSet("HOME") ? std::optional(qgetenv("HOME")) : std::nullopt;
    const std::optional<QByteArray> savedConfig =
        qEnvironmentVariableIsSet("XDG_CONFIG_HOME") ? std::optional(qgetenv("XDG_CONFIG_HOME")) : std::nullopt;
    qputenv("HOME", QFile::encodeName(Q(home.path())));
    // Qt looks for the user's folder names in the configuration folder. Pointing it into the empty
    // home keeps the machine's own setting for Pictures out of the test.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(Q(home / ".config")));
    const QString homePath = QDir::cleanPath(Q(home.path()));
    // Without a Pictures folder on the disk, the home is the single place listed.
    EXPECT_EQ(UserPlaces(), (QList<UserPlace> {{homePath, QStandardPaths::displayName(QStandardPaths::HomeLocation)}}));
    fs::create_directories(home / "Pictures");
    const QList<UserPlace> both = UserPlaces();
    // The next line reads the second entry, so the size has to be certain first.
    ASSERT_EQ(both.size(), 2);
    EXPECT_EQ(both[1].path, homePath + "/Pictures");
    for (const auto& [name, saved] : {std::pair {"HOME", savedHome}, std::pair {"XDG_CONFIG_HOME", savedConfig}}) {
        if (saved)
            qputenv(name, *saved);
        else
            qunsetenv(name);
    }
}

TEST_F(FolderTree, CopyPutsTheFolderOnTheClipboardAndPasteCopiesIt)
{
    manager.selectPath(Q(dir / "alpha"));
    platform::NotificationCenter::defaultCenter().post(kFileTreeCopyNotification);
    EXPECT_EQ(platform::ClipboardItemPath(), Q(dir / "alpha"));

    // A paste goes into the selected folder, here the one that already holds "alpha", so the copy
    // needs a new name.
    manager.selectPath(Q(dir.path()));
    platform::NotificationCenter::defaultCenter().post(kFileTreePasteNotification);
    EXPECT_TRUE(fs::is_directory(dir / "alpha copy/inner/deep")) << "pasted beside itself: a duplicate";
    manager.selectPath(Q(dir / "Beta"));
    // The clipboard still holds "alpha" after the first paste, so it can be pasted again without
    // another copy. The direct call does the same work as the notification above.
    manager.pasteRequired();
    EXPECT_TRUE(fs::is_directory(dir / "Beta/alpha/inner/deep"));
    EXPECT_EQ(beeps, 0);
    // "alpha copy" is listed without a refresh being asked for: a paste reloads the tree itself.
    EXPECT_EQ(labelsUnder(model(), root()), (QStringList {"alpha", "alpha copy", "Beta", "filesonly", "Gamma"}));
    EXPECT_EQ(manager.selectedPath(), Q(dir / "Beta")) << "the refresh keeps the selection";
}

TEST_F(FolderTree, PastesThatWouldNeverEndOrHaveNoFolderAreRefused)
{
    // A folder copied into itself or into one of its own folders would keep finding its new copy.
    // The link case shows that the clipboard path has to be resolved first, as by its text "link"
    // does not contain "alpha/inner".
    const struct {
        const char* name;
        fs::path clipboard;
        QString destination;
    } cases[] = {
        {"into itself", dir / "alpha", Q(dir / "alpha")},
        {"into a folder inside it", dir / "alpha", Q(dir / "alpha/inner/deep")},
        {"through a link to it", dir / "link", Q(dir / "alpha/inner")},
        {"a file", dir / "file.txt", Q(dir / "Beta")},
        {"into the search row", dir / "Beta", kSearchResultPath},
    };
    // The last case selects the search row, which has to be in the tree for that.
    manager.addSearchResultRow();
    for (const auto& item : cases) {
        platform::SetClipboardItemPath(Q(item.clipboard));
        manager.selectPath(item.destination);
        // A refusal must leave the disk as it was, so the names are taken before the paste and
        // compared after it.
        const auto before = orvello::test::namesIn(dir.path());
        beeps = 0;
        manager.pasteRequired();
        EXPECT_EQ(beeps, 1) << item.name;
        EXPECT_EQ(orvello::test::namesIn(dir.path()), before) << item.name;
        // The deepest folder is one of the destinations, so a paste that went wrong there would
        // leave something in it.
        EXPECT_EQ(orvello::test::namesIn(dir / "alpha/inner/deep").size(), 0u) << item.name;
    }
}

TEST_F(FolderTree, TrashMovesTheFolderToTheTrashAndShowsItsParent)
{
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    // The trash folder is found through this variable. Pointing it into the temporary folder keeps
    // the user's own trash untouched and lets the test look for the moved folder.
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString((dir / "data").string()));
    manager.selectPath(Q(dir / "alpha/inner"));
    platform::NotificationCenter::defaultCenter().post(kFileTreeTrashNotification);
    EXPECT_FALSE(fs::exists(dir / "alpha/inner"));
    EXPECT_TRUE(fs::is_directory(dir / "data/Trash/files/inner/deep"));
    EXPECT_EQ(manager.selectedPath(), Q(dir / "alpha"));
    // Here the host is told, unlike after selectPath: the folder it may be showing is gone, so it
    // has to change to the parent.
    EXPECT_EQ(host.calls, QStringList {"changeDirectory " + Q(dir / "alpha")});

    // Volume roots and the search row are refused, nothing is deleted.
    manager.selectPath(Q(dir.path()));
    manager.trashRequired();
    manager.addSearchResultRow();
    manager.selectPath(kSearchResultPath);
    manager.trashRequired();
    manager.copyRequired();
    // One beep each for trashing the root, trashing the search row and copying the search row; the
    // trashing that worked gave none.
    EXPECT_EQ(beeps, 3);
    EXPECT_TRUE(fs::is_directory(dir.path()));
    // qgetenv returns a null array for a variable that was not set, so this tells it from an empty
    // one.
    if (saved.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", saved);
}

TEST_F(FolderTree, RefreshShowsNewFoldersAndKeepsTheSelection)
{
    // Selecting Gamma makes the tree read the root's children, so both folders made next are
    // unknown to it until the refresh.
    manager.selectPath(Q(dir / "Gamma"));
    fs::create_directory(dir / "Gamma/new");
    fs::create_directory(dir / "delta");
    EXPECT_FALSE(model().hasChildren(row({"Gamma"}))) << "children are read once";
    platform::NotificationCenter::defaultCenter().post(kTreeRefreshNotification);
    EXPECT_EQ(labelsUnder(model(), root()), (QStringList {"alpha", "Beta", "delta", "filesonly", "Gamma"}));
    EXPECT_TRUE(model().hasChildren(row({"Gamma"})));
    // The row is looked up again because "delta" moves Gamma from row 3 to row 4; the selection
    // follows the path, not the row number.
    EXPECT_EQ(selectedRow(view), row({"Gamma"}));
    EXPECT_TRUE(host.calls.isEmpty());
}

TEST_F(FolderTree, TheSearchRowIsTheLastRootAndShowsTheResults)
{
    manager.addSearchResultRow();
    manager.initContent();
    // One volume and the search row: building the content again neither loses the row nor adds a
    // second one.
    ASSERT_EQ(model().rowCount(), 2);
    pick(view, model().index(1, 0));
    EXPECT_EQ(manager.selectedPath(), kSearchResultPath);
    EXPECT_EQ(host.calls, QStringList {"changeBrowserTab 3"});
}

TEST_F(FolderTree, TheMenuEnablesCommandsForTheRowAndTheClipboard)
{
    // Collects the tags of the enabled commands in menu order. It reads the menu as it is, so
    // menuForEvent has to be called before it.
    const auto enabled = [this] {
        QStringList tags;
        for (QAction* item : view.menu()->actions())
            if (item->isEnabled())
                tags << item->data().toString();
        return tags;
    };
    view.resize(300, 300);
    // A point outside the view hits no row, which leaves the commands that need one disabled.
    view.menuForEvent(QPoint(-10, -10));
    EXPECT_EQ(enabled(), QStringList {"51"}) << "refresh needs no row";

    platform::SetClipboardItemPath(Q(dir / "file.txt"));
    view.menuForEvent(view.visualRect(root()).center());
    EXPECT_EQ(selectedRow(view), root()) << "the click selects its row";
    EXPECT_EQ(enabled(), (QStringList {"32", "41", "51"}));
    // Compared with the file above, a folder on the clipboard adds "33" and nothing else.
    platform::SetClipboardItemPath(Q(dir / "Beta"));
    view.menuForEvent(view.visualRect(root()).center());
    EXPECT_EQ(enabled(), (QStringList {"32", "33", "41", "51"}));

    // Neither a web address nor a local path with nothing behind it counts as a folder to paste,
    // so "33" is gone again.
    for (const QUrl& url : {QUrl("https://example.org/Beta"), QUrl::fromLocalFile(Q(dir / "gone"))}) {
        // The clipboard takes ownership of this object, so the test does not delete it.
        auto* data = new QMimeData;
        data->setUrls({url});
        QGuiApplication::clipboard()->setMimeData(data);
        view.menuForEvent(view.visualRect(root()).center());
        EXPECT_EQ(enabled(), (QStringList {"32", "41", "51"})) << url.toString().toStdString();
    }
}

} // namespace
