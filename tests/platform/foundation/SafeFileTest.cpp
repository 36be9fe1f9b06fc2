/*
 * Checks that files are written whole or not at all, through temporary files that take their final
 * name only on commit. The parameterized tests run once with unnamed temporary files and once with
 * named ones, and the folder's contents are counted or listed after most steps to catch leftovers.
 * Temporary files of writers that died are cleared away by the next write in the same folder, so
 * several tests leave one behind and then write again. Child processes stand in for writers that
 * are killed or still hold a lock.
 */
#include "platform/foundation/SafeFile.h"
#include "platform/foundation/TempItems.h"

#include "support/HeldChild.h"
#include "support/TempDir.h"

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform;
using orvello::test::filesIn;
using orvello::test::namesIn;
using orvello::test::readFile;
using orvello::test::TempDir;
using Names = std::vector<std::string>;
using Child = orvello::test::HeldChild;

namespace {

// Returns 0 when the file cannot be examined, which matches none of the modes expected here. It
// follows links, so it gives the mode of the target.
mode_t modeOf(const std::filesystem::path& file)
{
    struct stat info { };
    return ::stat(file.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// Asks the kernel directly, because support for O_TMPFILE depends on the file system that holds
// the folder. The file has no name, so closing it also deletes it.
bool unnamedFilesWorkIn(const std::filesystem::path& folder)
{
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0)
        ::close(fd);
    return fd >= 0;
}

} // namespace

// Every case runs both ways: unnamed files, and named ones as where the file
// system refuses unnamed files.
class SafeFile : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        TempFile::setUnnamedFilesAllowed(GetParam());
        // A skip in SetUp also skips the test body, while TearDown still runs and resets the
        // switch.
        if (GetParam() && !unnamedFilesWorkIn(m_dir.path()))
            GTEST_SKIP() << "this file system has no unnamed files";
    }
    // The switch is static and outlives the test, so it must be turned back on for tests that
    // follow in this program.
    void TearDown() override { TempFile::setUnnamedFilesAllowed(true); }
    bool unnamed() const { return GetParam(); }

    TempDir m_dir;
};

INSTANTIATE_TEST_SUITE_P(Ways, SafeFile, ::testing::Bool(),
    [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Unnamed" : "Named"; });

TEST_P(SafeFile, NeverOverwritesAFileThatAppearedMeanwhile)
{
    const auto target = m_dir / "IMG_0001.jpg";
    // The temporary file is made in the target's own folder, so giving it its final name does not
    // cross file systems.
    auto file = TempFile::create(m_dir.path());
    ASSERT_TRUE(file);
    ASSERT_EQ(file->write("new picture"), noErr);
    EXPECT_EQ(filesIn(m_dir.path()), unnamed() ? 0 : 1) << "nothing to see while written";

    // Another program takes the name while we are writing.
    m_dir.write("IMG_0001.jpg", "someone else's");
    // A refused commit must leave the temporary file intact, since the next commit below uses it
    // again without writing the data a second time.
    EXPECT_EQ(file->commitNoReplace(target), dupFNErr);
    EXPECT_EQ(readFile(target), "someone else's");

    // The caller moves on to the next free name with the same temporary file.
    ASSERT_EQ(file->commitNoReplace(m_dir / "IMG_0002.jpg"), noErr);
    EXPECT_EQ(readFile(m_dir / "IMG_0002.jpg"), "new picture");
    // The two are the other program's IMG_0001.jpg and our IMG_0002.jpg.
    EXPECT_EQ(filesIn(m_dir.path()), 2) << "no temporary file left behind";
}

TEST_P(SafeFile, UncommittedFilesLeaveNothingBehind)
{
    {
        // The inner block ends the file's life without a commit, so its destructor has to clean
        // up.
        auto file = TempFile::create(m_dir.path());
        ASSERT_TRUE(file);
        ASSERT_EQ(file->write("partial"), noErr);
    }
    EXPECT_EQ(filesIn(m_dir.path()), 0);
}

TEST_P(SafeFile, ReplacingRewritesAtomically)
{
    const auto target = m_dir.write("Preferences.plist", "old");
    ASSERT_EQ(WriteFileReplacing(target, "new", 0600), noErr);
    EXPECT_EQ(readFile(target), "new");
    EXPECT_EQ(modeOf(target), 0600u);
    // 0640 differs from the 0600 given before, so the check below can tell a kept mode from a
    // reused one. The second write names no mode, and that is when the old file's mode is taken
    // over.
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    ASSERT_EQ(WriteFileReplacing(target, "newer"), noErr);
    EXPECT_EQ(readFile(target), "newer");
    EXPECT_EQ(modeOf(target), 0640u) << "the replaced file's permissions are kept";
    EXPECT_EQ(filesIn(m_dir.path()), 1);
}

TEST_P(SafeFile, WriteNoReplaceReportsTakenNamesAndMissingFolders)
{
    m_dir.write("taken.pdf", "keep");
    EXPECT_EQ(WriteFileNoReplace(m_dir / "taken.pdf", "x"), dupFNErr);
    EXPECT_EQ(readFile(m_dir / "taken.pdf"), "keep");
    // A missing folder is reported as not found and is not created.
    EXPECT_EQ(WriteFileNoReplace(m_dir / "missing" / "a.pdf", "x"), fnfErr);
    EXPECT_EQ(WriteFileNoReplace(m_dir / "fresh.pdf", "x"), noErr);
    EXPECT_EQ(filesIn(m_dir.path()), 2);
}

// A disk that fills up while a file is written: the write fails as the disk
// would, the file it replaces and the folder stay as they were.
TEST_P(SafeFile, AFullDiskFailsTheWriteAndLeavesNothing)
{
    const auto earlier = m_dir.write("Scan.pdf", "earlier");
    // Leaves room for 4 bytes, while the first text has 13. The one-byte write after it would fit
    // into 4 but must fail as well, because the disk counts as full once a write has failed.
    SetDiskRoomForTests(4);
    EXPECT_EQ(WriteFileReplacing(earlier, "a longer text"), dskFulErr);
    EXPECT_EQ(WriteFileNoReplace(m_dir / "New.pdf", "x"), dskFulErr) << "the disk stays full";
    // The limit applies to the whole process until it is lifted. The checks before this line are
    // EXPECTs, so a failing one does not skip it.
    SetDiskRoomForTests(std::nullopt);
    EXPECT_EQ(readFile(earlier), "earlier");
    EXPECT_EQ(filesIn(m_dir.path()), 1);
    EXPECT_EQ(WriteFileNoReplace(m_dir / "New.pdf", "x"), noErr) << "room again";
}

TEST_P(SafeFile, ReadOnlyFolderGivesPermissionError)
{
    // Root is not held back by the folder's mode, so the write would succeed.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may write anywhere";
    std::filesystem::create_directory(m_dir / "locked");
    std::filesystem::permissions(
        m_dir / "locked", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    EXPECT_EQ(WriteFileNoReplace(m_dir / "locked" / "a.jpg", "x"), permErr);
}

TEST_P(SafeFile, AWriterKilledMidWriteLeavesNothingForGood)
{
    const auto document = m_dir.write("Scan.pdf", "original");
    // The file lives outside the callback, because a local one would be destroyed on return and
    // clean up after itself before the kill.
    std::optional<TempFile> file;
    Child writer([&] {
        auto made = TempFile::replacing(document);
        if (!made)
            return false;
        file.emplace(std::move(*made));
        return file->write(std::string(1 << 20, 'x')) == noErr;
    });
    ASSERT_TRUE(writer.ready());
    writer.kill();
    EXPECT_EQ(readFile(document), "original");
    // Without a name the file vanishes with the process, leaving only the document. With a name it
    // stays as a second entry.
    EXPECT_EQ(filesIn(m_dir.path()), unnamed() ? 1 : 2) << "a named temporary file stays until the next write";

    // Writing a different document in the same folder is enough to clear the leftover.
    ASSERT_EQ(WriteFileNoReplace(m_dir / "Scan 2.pdf", "next"), noErr);
    EXPECT_EQ(namesIn(m_dir.path()), (Names {"Scan 2.pdf", "Scan.pdf"}));
}

TEST_P(SafeFile, SweepsOnlyUnlockedLeftoversOfOurs)
{
    // Only the first two entries may be swept. The others each miss one condition: a lock is held,
    // the name does not match, the entry is a link, or another user owns it.
    m_dir.write(".orvello-Ab12Cd.tmp", "left by a kill");
    m_dir.write(".orvello-Ef34Gh.tmp/page.jpg", "a scratch folder left by a kill");
    const auto busy = m_dir.write(".orvello-Xy56Zw.tmp", "being written by another copy");
    m_dir.write(".orvello-notes.txt", "not a name of ours");
    const auto target = m_dir.write("target.txt", "a link's target");
    std::filesystem::create_symlink(target, m_dir / ".orvello-Lk78Mn.tmp");
    Names kept = {".orvello-Lk78Mn.tmp", ".orvello-Xy56Zw.tmp", ".orvello-notes.txt"};
    if (::geteuid() == 0) {
        const auto foreign = m_dir.write(".orvello-Ot90Hr.tmp", "another user's");
        ASSERT_EQ(::chown(foreign.c_str(), 65534, 65534), 0);
        kept.push_back(".orvello-Ot90Hr.tmp");
    }
    OSErr made = noErr;
    // A live scratch folder is named like a leftover one, so only its being in use protects it.
    auto scratch = TempFolder::create(m_dir.path(), &made);
    ASSERT_TRUE(scratch);
    const std::string scratchName = scratch->path().filename().string();
    m_dir.write(scratchName + "/page.jpg", "a scratch folder in use");
    Child holder([&] {
        // The descriptor is deliberately left open, since the lock lasts only as long as it does.
        // Killing the child closes it and frees the lock.
        const int fd = ::open(busy.c_str(), O_RDONLY | O_CLOEXEC);
        return fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    });
    ASSERT_TRUE(holder.ready());

    ASSERT_EQ(WriteFileNoReplace(m_dir / "new.pdf", "x"), noErr);
    kept.insert(kept.end(), {"new.pdf", "target.txt"});
    // The scratch folder's name goes only into this copy, because the folder must be gone by the
    // second comparison.
    Names expected = kept;
    expected.push_back(scratchName);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(namesIn(m_dir.path()), expected);

    // Once its holder is gone, the next write takes the file too; the
    // scratch folder goes when dropped.
    holder.kill();
    scratch.reset();
    ASSERT_EQ(WriteFileNoReplace(m_dir / "newer.pdf", "x"), noErr);
    std::erase(kept, ".orvello-Xy56Zw.tmp");
    kept.push_back("newer.pdf");
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(namesIn(m_dir.path()), kept);
}

TEST_P(SafeFile, ReplacingWritesThroughSymbolicLinks)
{
    const auto real = m_dir.write("real/Scan.pdf", "old");
    ASSERT_EQ(::chmod(real.c_str(), 0640), 0);
    std::filesystem::create_directory(m_dir / "links");
    // Links/Scan.pdf leads through hop.pdf to real/Scan.pdf. Each relative target counts from the
    // folder of the link that holds it, so resolving against the working folder would miss the
    // file.
    std::filesystem::create_symlink("../real/Scan.pdf", m_dir / "links" / "hop.pdf");
    std::filesystem::create_symlink("hop.pdf", m_dir / "links" / "Scan.pdf");
    std::filesystem::create_symlink("../real/New.pdf", m_dir / "links" / "New.pdf");

    ASSERT_EQ(WriteFileReplacing(m_dir / "links" / "Scan.pdf", "new"), noErr);
    EXPECT_EQ(readFile(real), "new");
    EXPECT_EQ(modeOf(real), 0640u);
    EXPECT_EQ(std::filesystem::read_symlink(m_dir / "links" / "Scan.pdf"), "hop.pdf") << "the link stays";
    // A link to a file not there yet makes the file, where the link points.
    ASSERT_EQ(WriteFileReplacing(m_dir / "links" / "New.pdf", "first"), noErr);
    EXPECT_EQ(readFile(m_dir / "real" / "New.pdf"), "first");
    // Neither folder may hold a leftover temporary file or a regular file in place of a link.
    EXPECT_EQ(namesIn(m_dir / "real"), (Names {"New.pdf", "Scan.pdf"}));
    EXPECT_EQ(namesIn(m_dir / "links"), (Names {"New.pdf", "Scan.pdf", "hop.pdf"}));
    EXPECT_TRUE(std::filesystem::is_symlink(m_dir / "links" / "New.pdf"));
}

TEST_P(SafeFile, AFileTheUserMayNotWriteIsLeftAsItIs)
{
    const auto file = m_dir.write("Scan.pdf", "old");
    // Replacing by rename needs write permission only on the folder, so the file's own read-only
    // mode has to be checked separately. There is no skip for root here: permErr is expected of
    // root too.
    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
    std::filesystem::create_symlink("Scan.pdf", m_dir / "link.pdf");
    for (const auto& path : {file, m_dir / "link.pdf"}) {
        EXPECT_EQ(WriteFileReplacing(path, "new"), permErr) << path;
        EXPECT_EQ(readFile(file), "old");
        EXPECT_EQ(modeOf(file), 0444u);
        EXPECT_EQ(filesIn(m_dir.path()), 2);
    }
}

TEST(SafeFileRename, RenameNoReplaceRefusesExistingTargets)
{
    TempDir dir;
    const auto from = dir.write("a", "a");
    const auto to = dir.write("b", "b");
    // A plain rename would silently replace the target.
    EXPECT_EQ(RenameNoReplace(from, to), dupFNErr);
    EXPECT_EQ(readFile(to), "b");
    EXPECT_EQ(RenameNoReplace(from, dir / "c"), noErr);
    EXPECT_EQ(readFile(dir / "c"), "a");
}
