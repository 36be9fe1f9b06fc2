#include "platform/foundation/SafeFile.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace platform;
using orvello::test::filesIn;
using orvello::test::readFile;
using orvello::test::TempDir;

TEST(SafeFile, NeverOverwritesAFileThatAppearedMeanwhile)
{
    TempDir dir;
    const auto target = dir / "IMG_0001.jpg";
    auto file = TempFile::create(dir.path());
    ASSERT_TRUE(file);
    ASSERT_EQ(file->write("new picture"), noErr);

    // Another program takes the name while we are writing.
    dir.write("IMG_0001.jpg", "someone else's");
    EXPECT_EQ(file->commitNoReplace(target), dupFNErr);
    EXPECT_EQ(readFile(target), "someone else's");

    // The caller moves on to the next free name with the same temporary file.
    ASSERT_EQ(file->commitNoReplace(dir / "IMG_0002.jpg"), noErr);
    EXPECT_EQ(readFile(dir / "IMG_0002.jpg"), "new picture");
    EXPECT_EQ(filesIn(dir.path()), 2) << "no temporary file left behind";
}

TEST(SafeFile, UncommittedFilesLeaveNothingBehind)
{
    TempDir dir;
    {
        auto file = TempFile::create(dir.path());
        ASSERT_TRUE(file);
        ASSERT_EQ(file->write("partial"), noErr);
    }
    EXPECT_EQ(filesIn(dir.path()), 0);
}

TEST(SafeFile, ReplacingRewritesAtomically)
{
    TempDir dir;
    const auto target = dir.write("Preferences.plist", "old");
    ASSERT_EQ(WriteFileReplacing(target, "new", 0600), noErr);
    EXPECT_EQ(readFile(target), "new");
    struct stat info { };
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(filesIn(dir.path()), 1);
}

TEST(SafeFile, WriteNoReplaceReportsTakenNamesAndMissingFolders)
{
    TempDir dir;
    dir.write("taken.pdf", "keep");
    EXPECT_EQ(WriteFileNoReplace(dir / "taken.pdf", "x"), dupFNErr);
    EXPECT_EQ(readFile(dir / "taken.pdf"), "keep");
    EXPECT_EQ(WriteFileNoReplace(dir / "missing" / "a.pdf", "x"), fnfErr);
    EXPECT_EQ(WriteFileNoReplace(dir / "fresh.pdf", "x"), noErr);
    EXPECT_EQ(filesIn(dir.path()), 2);
}

TEST(SafeFile, RenameNoReplaceRefusesExistingTargets)
{
    TempDir dir;
    const auto from = dir.write("a", "a");
    const auto to = dir.write("b", "b");
    EXPECT_EQ(RenameNoReplace(from, to), dupFNErr);
    EXPECT_EQ(readFile(to), "b");
    EXPECT_EQ(RenameNoReplace(from, dir / "c"), noErr);
    EXPECT_EQ(readFile(dir / "c"), "a");
}

TEST(SafeFile, ReadOnlyFolderGivesPermissionError)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may write anywhere";
    TempDir dir;
    std::filesystem::create_directory(dir / "locked");
    std::filesystem::permissions(
        dir / "locked", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    EXPECT_EQ(WriteFileNoReplace(dir / "locked" / "a.jpg", "x"), permErr);
}
