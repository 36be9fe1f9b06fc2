/*
 * Checks the file operations a user starts by hand: copying, putting an item on the clipboard and
 * moving it to the trash. The copy tests first pin how a free name is chosen, then that whole
 * copies use it and do not replace what is there. Failures are checked by listing the folder
 * afterwards, so a half-made copy would show. The trash test redirects the user's data folder, so
 * the real trash is not touched.
 */
#include "platform/foundation/Workspace.h"

#include "support/TempDir.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

using orvello::test::TempDir;
namespace fs = std::filesystem;

// The platform calls take QString, while the tests build their paths with std::filesystem.
QString Q(const fs::path& path)
{
    return QString::fromStdString(path.string());
}

TEST(Workspace, CopyNamesSkipTakenOnesAndKeepTheExtension)
{
    TempDir dir;
    dir.write("IMG.jpg", "a");
    // The first copy has no number. Once "IMG copy.jpg" and "IMG copy 2.jpg" are taken as well,
    // the next is 3.
    EXPECT_EQ(platform::FreeCopyName(Q(dir.path()), "IMG.jpg"), "IMG copy.jpg");
    dir.write("IMG copy.jpg", "b");
    dir.write("IMG copy 2.jpg", "c");
    EXPECT_EQ(platform::FreeCopyName(Q(dir.path()), "IMG.jpg"), "IMG copy 3.jpg");
    // This one is a folder, so ".2006" is part of its name and not an extension to keep at the
    // end. The leading dot of ".hidden" starts no extension either.
    fs::create_directory(dir / "Album.2006");
    EXPECT_EQ(platform::FreeCopyName(Q(dir.path()), "Album.2006"), "Album.2006 copy");
    EXPECT_EQ(platform::FreeCopyName(Q(dir.path()), ".hidden"), ".hidden copy");
}

TEST(Workspace, CopyingNeverReplacesAndDuplicatesInTheSameFolder)
{
    TempDir dir;
    const fs::path source = dir.write("a/IMG.jpg", "new");
    dir.write("b/IMG.jpg", "old");

    const auto intoOther = platform::CopyItemIntoFolder(Q(source), Q(dir / "b"));
    ASSERT_TRUE(intoOther);
    EXPECT_EQ(*intoOther, Q(dir / "b/IMG copy.jpg"));
    EXPECT_EQ(orvello::test::readFile(dir / "b/IMG.jpg"), "old");

    // Copying into the item's own folder meets the original under the same name, so it becomes a
    // duplicate through the same naming rule.
    const auto intoOwn = platform::CopyItemIntoFolder(Q(source), Q(dir / "a"));
    ASSERT_TRUE(intoOwn);
    EXPECT_EQ(*intoOwn, Q(dir / "a/IMG copy.jpg"));
    EXPECT_EQ(orvello::test::readFile(intoOwn->toStdString()), "new");
}

TEST(Workspace, FoldersCopyWholeWithLinksKeptAsLinks)
{
    TempDir dir;
    dir.write("src/Trip/day1/p.jpg", "p");
    // If the link were followed, the copy would hold the target's contents as a regular file.
    fs::create_symlink("/etc/passwd", dir / "src/Trip/link");
    fs::create_directory(dir / "dest");
    const auto copy = platform::CopyItemIntoFolder(Q(dir / "src/Trip"), Q(dir / "dest"));
    ASSERT_TRUE(copy);
    EXPECT_EQ(orvello::test::readFile(dir / "dest/Trip/day1/p.jpg"), "p");
    EXPECT_TRUE(fs::is_symlink(dir / "dest/Trip/link"));
    // Only the finished copy may be there, with no temporary entry beside it.
    EXPECT_EQ(orvello::test::namesIn(dir / "dest"), std::vector<std::string> {"Trip"});
}

TEST(Workspace, AFailedCopyLeavesNothing)
{
    TempDir dir;
    const fs::path source = dir.write("a/IMG.jpg", "x");
    // In turn: the source is missing, the destination is missing, and the destination is a file
    // and not a folder.
    EXPECT_FALSE(platform::CopyItemIntoFolder(Q(dir / "a/gone.jpg"), Q(dir / "a")));
    EXPECT_FALSE(platform::CopyItemIntoFolder(Q(source), Q(dir / "missing")));
    EXPECT_FALSE(platform::CopyItemIntoFolder(Q(source), Q(source)));
    // Root can write into a folder without write permission, so this part would not fail for root.
    if (::geteuid() != 0) {
        fs::create_directory(dir / "ro");
        fs::permissions(dir / "ro", fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_FALSE(platform::CopyItemIntoFolder(Q(source), Q(dir / "ro")));
        EXPECT_TRUE(orvello::test::namesIn(dir / "ro").empty());
        fs::permissions(dir / "ro", fs::perms::owner_all);
    }
    EXPECT_EQ(orvello::test::namesIn(dir / "a"), std::vector<std::string> {"IMG.jpg"});
}

TEST(Workspace, TheClipboardNamesOneExistingLocalItem)
{
    TempDir dir;
    const fs::path file = dir.write("p.jpg", "p");
    platform::SetClipboardItemPath(Q(file));
    EXPECT_EQ(platform::ClipboardItemPath(), Q(file));

    // Each entry breaks one condition. "Two items" names the same existing file twice, so it is
    // refused for the count alone, and "plain text" holds a valid path that was not offered as a
    // URL.
    const struct {
        const char* name;
        QList<QUrl> urls;
        QString text;
    } refused[] = {
        {"remote", {QUrl("https://example.org/p.jpg")}, {}},
        {"vanished", {QUrl::fromLocalFile(Q(dir / "gone.jpg"))}, {}},
        {"two items", {QUrl::fromLocalFile(Q(file)), QUrl::fromLocalFile(Q(file))}, {}},
        {"plain text", {}, Q(file)},
    };
    for (const auto& item : refused) {
        // The clipboard takes ownership of the data object, so it is not deleted here.
        auto* data = new QMimeData;
        if (!item.urls.isEmpty())
            data->setUrls(item.urls);
        if (!item.text.isEmpty())
            data->setText(item.text);
        QGuiApplication::clipboard()->setMimeData(data);
        EXPECT_FALSE(platform::ClipboardItemPath()) << item.name;
    }
}

TEST(Workspace, TrashMovesIntoTheUsersTrashOnly)
{
    TempDir dir;
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    // The trash lies under XDG_DATA_HOME, so this moves it into the temporary folder.
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString((dir / "data").string()));
    const fs::path file = dir.write("home/p.jpg", "p");
    EXPECT_TRUE(platform::MoveItemToTrash(Q(file)));
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(fs::exists(dir / "data/Trash/files/p.jpg"));
    // The desktop trash layout pairs each item in "files" with a .trashinfo record in "info".
    EXPECT_TRUE(fs::exists(dir / "data/Trash/info/p.jpg.trashinfo"));
    EXPECT_FALSE(platform::MoveItemToTrash(Q(dir / "home/gone.jpg")));
    // The checks above are EXPECTs, so a failing one still reaches this point and the variable is
    // restored.
    if (saved.isEmpty())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", saved);
}

} // namespace
