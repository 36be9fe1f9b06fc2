#include "platform/foundation/PrivateFolder.h"

#include "support/TempDir.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace platform;
using orvello::test::TempDir;

TEST(PrivateFolder, IsCreatedClosedToOthers)
{
    TempDir dir;
    const auto folder = dir / "a" / "b" / "orvello";
    ASSERT_EQ(EnsurePrivateFolder(folder), noErr);
    struct stat info { };
    ASSERT_EQ(::lstat(folder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    std::filesystem::permissions(folder, std::filesystem::perms::all);
    ASSERT_EQ(EnsurePrivateFolder(folder), noErr);
    ASSERT_EQ(::lstat(folder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u) << "an existing folder is closed again";
}

TEST(PrivateFolder, RefusesASymbolicLinkInItsPlace)
{
    TempDir dir;
    std::filesystem::create_directory(dir / "elsewhere");
    std::filesystem::create_directory_symlink(dir / "elsewhere", dir / "orvello");
    EXPECT_NE(EnsurePrivateFolder(dir / "orvello"), noErr);
    dir.write("plainfile", "x");
    EXPECT_NE(EnsurePrivateFolder(dir / "plainfile"), noErr);
}

TEST(PrivateFolder, FollowsTheXdgVariables)
{
    setenv("XDG_CONFIG_HOME", "/tmp/cfg", 1);
    setenv("XDG_CACHE_HOME", "relative/ignored", 1);
    setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(ConfigFolder(), "/tmp/cfg/orvello");
    EXPECT_EQ(WorkFolder(), "/home/someone/.cache/orvello/work");
    setenv("XDG_RUNTIME_DIR", "/run/user/1000", 1);
    EXPECT_EQ(RuntimeFolder(), "/run/user/1000/orvello");
    unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(RuntimeFolder().parent_path(), "/tmp");
}

TEST(RemoveTree, RemovesOnlyInsideItsBaseAndFollowsNoLinks)
{
    TempDir dir;
    const auto base = dir / "work";
    const auto outside = dir / "precious";
    std::filesystem::create_directories(base / "LINECACHE" / "deep");
    dir.write("work/LINECACHE/deep/LI0001.tiff", "row");
    dir.write("precious/photo.jpg", "keep");
    std::filesystem::create_directory_symlink(outside, base / "LINECACHE" / "link");

    EXPECT_EQ(RemoveTree(base, base), paramErr) << "the base itself is not inside the base";
    EXPECT_EQ(RemoveTree(outside, base), paramErr);
    EXPECT_EQ(RemoveTree(base / ".." / "precious", base), paramErr);
    EXPECT_EQ(RemoveTree(base / "LINECACHE" / "link", base), paramErr) << "a link is not a folder";

    EXPECT_EQ(RemoveTree(base / "LINECACHE", base), noErr);
    EXPECT_FALSE(std::filesystem::exists(base / "LINECACHE"));
    EXPECT_TRUE(std::filesystem::exists(outside / "photo.jpg"));
    EXPECT_EQ(RemoveTree(base / "LINECACHE", base), fnfErr);
}
