/*
 * Checks a set of file and folder calls that report results through error codes and fill in
 * structures passed by reference. Folder tests cover describing, creating, emptying and deleting;
 * file tests cover turning paths into references and back, copying, and reserving unique names.
 * Many of them make the same call before and after a change on disk, so the same arguments must
 * give a different code. The structures are reused between calls, which also shows what a call
 * leaves in them.
 */
#include "platform/fundora/FileUtil.h"

#include "support/TempDir.h"

#include <QDate>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace platform;
using orvello::test::TempDir;
namespace fs = std::filesystem;

TEST(FundoraFolders, DirInfoDescribesAnExistingFolderOrMakesIt)
{
    TempDir dir;
    DirInfo info;
    // The flag says whether a missing folder may be made. With false the call only reports, and
    // info is marked as not usable.
    EXPECT_EQ(mfp_File_MakeDirInfo(FileRef {dir.path(), "Scans"}, false, info), fnfErr);
    EXPECT_FALSE(info.ok);

    ASSERT_EQ(mfp_File_MakeDirInfo(FileRef {dir.path(), "Scans"}, true, info), noErr);
    EXPECT_TRUE(info.ok);
    EXPECT_TRUE(fs::is_directory(dir / "Scans"));
    EXPECT_EQ(info.fs.name, "Scans");
    // dirID is the path of the folder itself, not of its parent, while fs keeps the folder's name
    // apart.
    EXPECT_EQ(info.dirID, dir / "Scans");
    EXPECT_EQ(info.pathNSStr.toStdString(), (dir / "Scans").string());
}

TEST(FundoraFolders, FolderFromPathTellsMissingFromNotWritable)
{
    TempDir dir;
    DirInfo info;
    EXPECT_EQ(mfp_File_GetDirInfoFromNSStrPath(QString::fromStdString((dir / "none").string()), info), fnfErr);
    // Mode 0555 lets the folder be found and listed but not written, so its error must differ from
    // that for a missing one.
    fs::create_directory(dir / "locked");
    ::chmod((dir / "locked").c_str(), 0555);
    if (::access((dir / "locked").c_str(), W_OK) != 0) { // root writes anyway
        EXPECT_EQ(
            mfp_File_GetDirInfoFromNSStrPath(QString::fromStdString((dir / "locked").string()), info), afpAccessDenied);
    }
    ::chmod((dir / "locked").c_str(), 0755);
    // The same path is accepted once it is writable again, so the refusal above came from the mode
    // alone.
    EXPECT_EQ(mfp_File_GetDirInfoFromNSStrPath(QString::fromStdString((dir / "locked").string()), info), noErr);
    EXPECT_TRUE(info.ok);
}

TEST(FundoraFolders, DeleteDirStaysInsideItsFolderAndFollowsNoLinks)
{
    // Two separate temporary folders are used, so the outside one really is not below the work
    // folder.
    TempDir work;
    TempDir outside;
    outside.write("precious.txt", "keep");
    work.write("QPX/a.jpg", "x");
    work.write("QPX/sub/b.jpg", "y");
    fs::create_directory_symlink(outside.path(), work / "QPX" / "link");

    // Emptying keeps the folder and leaves the link's target alone.
    ASSERT_EQ(mfp_File_DeleteDir(FileRef {work.path(), "QPX"}, false, work.path()), noErr);
    EXPECT_TRUE(fs::is_directory(work / "QPX"));
    EXPECT_TRUE(fs::is_empty(work / "QPX"));
    EXPECT_TRUE(fs::exists(outside / "precious.txt"));

    ASSERT_EQ(mfp_File_DeleteDir(FileRef {work.path(), "QPX"}, true, work.path()), noErr);
    EXPECT_FALSE(fs::exists(work / "QPX"));

    // Folders outside the work folder are refused.
    EXPECT_EQ(mfp_File_DeleteDir(FileRef::fromPath(outside.path()), true, work.path()), paramErr);
    EXPECT_TRUE(fs::exists(outside / "precious.txt"));
}

TEST(FundoraFolders, TodaySubFolderIsNamedByTheDateAndMadeOnlyWhenAsked)
{
    TempDir dir;
    const QString folder = QString::fromStdString(dir.path().string());
    const QDate today = QDate::currentDate();
    // Month and day are padded to two digits: 5 March 2026 gives Save_20260305.
    const QString expected =
        folder + QStringLiteral("/Save_") + QString::asprintf("%d%02d%02d", today.year(), today.month(), today.day());
    EXPECT_EQ(mfp_File_MakePathTodaySubDir(0, folder), expected);
    // A trailing slash on the folder must not lead to a doubled one in the result.
    EXPECT_EQ(mfp_File_MakePathTodaySubDir(1, folder + QStringLiteral("/")), expected);
    // Building the path has no effect on disk; only the Create call below makes the folder.
    EXPECT_FALSE(fs::exists(expected.toStdString()));

    QString made;
    FSRef ref;
    ASSERT_EQ(mfp_File_CreateTodaySubDir(0, folder, made, ref), noErr);
    EXPECT_EQ(made, expected);
    EXPECT_TRUE(fs::is_directory(expected.toStdString()));
    // An existing folder is fine.
    EXPECT_EQ(mfp_File_CreateTodaySubDir(0, folder, made, ref), noErr);
}

TEST(FundoraFiles, ReferencesFromPathsExistOrSayNotFound)
{
    TempDir dir;
    const auto file = dir.write("a.jpg", "x");
    FSSpec spec;
    EXPECT_EQ(mfp_File_MakeFSSpecFromPathNSStr(QString::fromStdString(file.string()), spec), noErr);
    // Going from path to reference and back must give the same text.
    EXPECT_EQ(mfp_File_MakePathNSStrFromFSSpec(spec).toStdString(), file.string());
    fs::remove(file);
    EXPECT_EQ(mfp_File_MakeFSSpecFromPathNSStr(QString::fromStdString(file.string()), spec), fnfErr);
    // After the failed call the reference gives a null string and not the old path, so callers can
    // tell that there is no file.
    EXPECT_TRUE(mfp_File_MakePathNSStrFromFSSpec(spec).isNull());
}

TEST(FundoraFiles, CopiesNeverReplaceAnExistingFile)
{
    TempDir dir;
    const auto source = dir.write("a.jpg", "new");
    dir.write("b.jpg", "old");
    EXPECT_EQ(mfp_File_CopyFile(FSSpec::fromPath(source), FileRef {dir.path(), "b.jpg"}), dupFNErr);
    EXPECT_EQ(orvello::test::readFile(dir / "b.jpg"), "old");
    // This variant takes the name as a counted Pascal string and the folder as a separate
    // argument.
    ASSERT_EQ(mfp_File_CopyFile_PStrName(FSSpec::fromPath(source), dir.path(), Str255("c.jpg")), noErr);
    EXPECT_EQ(orvello::test::readFile(dir / "c.jpg"), "new");
}

TEST(FundoraFiles, UniqueFileNamesAreReservedAtOnce)
{
    TempDir dir;
    FSSpec first, second;
    ASSERT_EQ(mfp_File_MakeUniqueFIleFSSpec2(dir.path(), "LI", ".tiff", first), noErr);
    // The second call has the same arguments and comes before anything is written to the first
    // file. It must give another name, which works because the first call already made its file.
    ASSERT_EQ(mfp_File_MakeUniqueFIleFSSpec2(dir.path(), "LI", ".tiff", second), noErr);
    EXPECT_NE(first.name, second.name);
    EXPECT_TRUE(first.exists());
    EXPECT_EQ(first.name.substr(0, 2), "LI");
    EXPECT_EQ(fs::path(first.name).extension(), ".tiff");
}

TEST(FundoraFolders, OpenFolderStepsInsideAndBackUp)
{
    TempDir dir;
    FSSpec ref {dir.path(), "Work"};
    // A missing folder gives dirNFErr here, where mfp_File_MakeDirInfo gives fnfErr.
    EXPECT_EQ(UFolder::OpenFolder(ref, false), dirNFErr);
    // The reference is changed in place: {dir, "Work"} becomes {dir/Work, ""}. Setting its name
    // afterwards then addresses a file inside the opened folder, as the last check shows.
    ASSERT_EQ(UFolder::OpenFolder(ref, true), noErr);
    EXPECT_TRUE(ref.name.empty());
    EXPECT_EQ(ref.parent, dir / "Work");
    ref.name = "page.tif";
    EXPECT_EQ(ref.path(), dir / "Work" / "page.tif");
}
