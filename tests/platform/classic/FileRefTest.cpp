/*
 * Checks FileRef, which keeps an item as a parent folder and a name, and the test for names that
 * denote one item in a folder. Paths are split and walked as text; only the existence test touches
 * the disk, in a temporary folder.
 */
#include "platform/classic/FileRef.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <string_view>

using platform::FileRef;
using platform::IsSingleNameComponent;

TEST(FileRef, SplitsPathsIntoFolderAndName)
{
    struct Case {
        const char* path;
        const char* parent;
        const char* name;
    };
    // A closing slash is dropped, "." and ".." are resolved without the folders having to exist,
    // and the root has no name.
    const Case cases[] = {
        {"/home/u/Pictures/a.jpg", "/home/u/Pictures", "a.jpg"},
        {"/home/u/Pictures/", "/home/u", "Pictures"},
        {"/home/u/./x/../a.jpg", "/home/u", "a.jpg"},
        {"/", "/", ""},
    };
    for (const Case& c : cases) {
        const FileRef ref = FileRef::fromPath(std::filesystem::path(c.path));
        EXPECT_EQ(ref.parent, c.parent) << c.path;
        EXPECT_EQ(ref.name, c.name) << c.path;
    }
}

TEST(FileRef, StepsIntoAndOutOfFolders)
{
    FileRef ref {"/data", "scans"};
    // Moves the name into the parent and leaves it empty, ready for an item inside that folder.
    ref.openFolder();
    EXPECT_EQ(ref.path(), "/data/scans");
    EXPECT_TRUE(ref.name.empty());
    ref.name = "IMG_0001.jpg";
    EXPECT_EQ(ref.path(), "/data/scans/IMG_0001.jpg");
    // Goes up from the folder, not just from the file, so both IMG_0001.jpg and scans are dropped.
    ref.moveToUpperFolder();
    EXPECT_EQ(ref.path(), "/data");
}

TEST(FileRef, ExistenceFollowsTheFileSystem)
{
    orvello::test::TempDir dir;
    const auto file = dir.write("page.jpg", "x");
    EXPECT_EQ(platform::CheckExists(FileRef::fromPath(file)), platform::noErr);
    EXPECT_EQ(platform::CheckExists(FileRef::fromPath(dir / "gone.jpg")), platform::fnfErr);
    EXPECT_EQ(platform::CheckExists(FileRef {}), platform::fnfErr);
}

TEST(FileRef, SingleNameComponentsNameOneItemInAFolder)
{
    struct Case {
        std::string_view name;
        bool single;
    };
    using namespace std::string_view_literals;
    // The sv suffix keeps the length of the last name; as a plain C string it would end at the
    // zero byte and pass as "a".
    const Case cases[] = {
        {"scan", true},
        {"Scan_0001.jpg", true},
        {".hidden", true},
        {"...", true},
        {"", false},
        {".", false},
        {"..", false},
        {"a/b", false},
        {"/", false},
        {"name/", false},
        {"a\0b"sv, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsSingleNameComponent(c.name), c.single) << c.name;
}
