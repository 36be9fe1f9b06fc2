/*
 * Checks the calls that create, locate and delete the program's own folders, working on real files
 * in temporary folders. Creation is judged by what lstat reports afterwards, so permissions,
 * ownership and links are seen as they are on disk and not as the call claims. The folder lookups
 * depend on environment variables shared by the whole process, so their test saves the variables
 * first and puts them back. Deletion takes both a folder and the base it must lie in, and the
 * tests try several ways to get out of that base.
 */
#include "platform/foundation/PrivateFolder.h"

#include "support/TempDir.h"

#include <cstdlib>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace platform;
using orvello::test::filesIn;
using orvello::test::TempDir;

TEST(PrivateFolder, IsCreatedClosedToOthers)
{
    TempDir dir;
    const auto folder = dir / "a" / "b" / "orvello";
    ASSERT_EQ(EnsurePrivateFolder(folder), noErr);
    struct stat info { };
    ASSERT_EQ(::lstat(folder.c_str(), &info), 0);
    // The mask drops the file type bits, so 0700 means owner only, with nothing for group or
    // others.
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    // Opening the finished folder to everyone shows that a second call repairs the permissions and
    // does not stop at "it already exists".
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

// A folder where other users may also create things (the runtime folder's
// fallback lies in /tmp) is used only as this user's private folder.
TEST(PrivateFolder, ASharedPlaceIsUsedOnlyThroughAFolderOfOursClosedToOthers)
{
    // Each case plants something at the folder's path before the call. The cases marked rootOnly
    // need chown to another user, which an ordinary user may not do.
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&, const std::filesystem::path& elsewhere)> plant;
        bool rootOnly;
    };
    const Case cases[] = {
        {"missing: created", [](const auto&, const auto&) {}, false},
        {"a link to another folder",
            [](const auto& folder, const auto& elsewhere) {
                std::filesystem::create_directory_symlink(elsewhere, folder);
            },
            false},
        {"a plain file", [](const auto& folder, const auto&) { std::ofstream(folder) << "x"; }, false},
        {"a folder others may enter",
            [](const auto& folder, const auto&) {
                std::filesystem::create_directory(folder);
                std::filesystem::permissions(folder, std::filesystem::perms::all);
            },
            false},
        {"another user's folder",
            [](const auto& folder, const auto&) {
                std::filesystem::create_directory(folder);
                std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
                // A failed ASSERT inside a lambda leaves only the lambda, so the test body would
                // still run on after it.
                ASSERT_EQ(::chown(folder.c_str(), 65534, 65534), 0);
            },
            true},
    };
    for (const Case& c : cases) {
        if (c.rootOnly && ::geteuid() != 0) {
            std::cout << "skipped without root (another owner cannot be made): " << c.name << "\n";
            continue;
        }
        TempDir dir;
        const auto folder = dir / "orvello-1000";
        std::filesystem::create_directory(dir / "elsewhere");
        // The link's target is itself a folder of ours with mode 0700. It would pass the owner and
        // mode checks if the link were followed, so a refusal can only come from the link.
        std::filesystem::permissions(dir / "elsewhere", std::filesystem::perms::owner_all);
        c.plant(folder, dir / "elsewhere");
        struct stat before { };
        // lstat does not follow links, so a planted link counts as existing whatever it points to.
        const bool existed = ::lstat(folder.c_str(), &before) == 0;

        const OSErr result = EnsurePrivateSharedFolder(folder);
        struct stat after { };
        ASSERT_EQ(::lstat(folder.c_str(), &after), 0) << c.name;
        // Only the "missing" case gets here; the other cases must be refused below.
        if (!existed) {
            EXPECT_EQ(result, noErr) << c.name;
            EXPECT_TRUE(S_ISDIR(after.st_mode)) << c.name;
            EXPECT_EQ(after.st_mode & 0777, 0700u) << c.name;
            continue;
        }
        // Unlike EnsurePrivateFolder, which closes an open folder again, the shared variant
        // refuses it and leaves its mode alone.
        EXPECT_EQ(result, permErr) << c.name;
        EXPECT_EQ(after.st_mode, before.st_mode) << c.name << ": left as it was";
        EXPECT_EQ(after.st_uid, before.st_uid) << c.name;
        // Nothing may have been created through the link either.
        EXPECT_EQ(filesIn(dir / "elsewhere"), 0) << c.name;
    }
}

TEST(PrivateFolder, FollowsTheXdgVariables)
{
    // Later tests in this program need the real variables back.
    struct Restore {
        // The optional keeps an unset variable apart from one set to empty text, so that the
        // destructor can unset the first and not leave it empty.
        std::vector<std::pair<const char*, std::optional<std::string>>> saved;
        Restore()
        {
            for (const char* name : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "HOME", "XDG_RUNTIME_DIR"}) {
                const char* value = std::getenv(name);
                saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
            }
        }
        ~Restore()
        {
            for (const auto& [name, value] : saved) {
                if (value)
                    setenv(name, value->c_str(), 1);
                else
                    unsetenv(name);
            }
        }
    } restore;
    setenv("XDG_CONFIG_HOME", "/tmp/cfg", 1);
    // A relative path in an XDG variable is ignored, so WorkFolder falls back to .cache under
    // HOME.
    setenv("XDG_CACHE_HOME", "relative/ignored", 1);
    setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(ConfigFolder(), "/tmp/cfg/orvello");
    EXPECT_EQ(WorkFolder(), "/home/someone/.cache/orvello/work");
    setenv("XDG_RUNTIME_DIR", "/run/user/1000", 1);
    EXPECT_EQ(RuntimeFolder(), "/run/user/1000/orvello");
    unsetenv("XDG_RUNTIME_DIR");
    // Only the parent is compared, since the folder's own name in the fallback is not fixed here.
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
    // The tree to be deleted holds a link to a folder outside the base. Deleting must remove the
    // link itself and not descend into its target.
    std::filesystem::create_directory_symlink(outside, base / "LINECACHE" / "link");

    EXPECT_EQ(RemoveTree(base, base), paramErr) << "the base itself is not inside the base";
    EXPECT_EQ(RemoveTree(outside, base), paramErr);
    // This path begins with the base as text but leads out of it through "..", so comparing
    // prefixes alone would let it pass.
    EXPECT_EQ(RemoveTree(base / ".." / "precious", base), paramErr);
    EXPECT_EQ(RemoveTree(base / "LINECACHE" / "link", base), paramErr) << "a link is not a folder";

    EXPECT_EQ(RemoveTree(base / "LINECACHE", base), noErr);
    EXPECT_FALSE(std::filesystem::exists(base / "LINECACHE"));
    EXPECT_TRUE(std::filesystem::exists(outside / "photo.jpg"));
    // A tree that is already gone is reported as not found, not as success.
    EXPECT_EQ(RemoveTree(base / "LINECACHE", base), fnfErr);
}
