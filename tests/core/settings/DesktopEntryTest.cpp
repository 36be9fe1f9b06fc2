/*
 * Checks how a display name is read from desktop entry text and which name a file is shown under.
 * The first test passes text straight to the parsing function as a table of independent cases. The
 * second writes real files and calls the path-based function, which uses the entry's name where it
 * finds one and the file name otherwise.
 */
#include "core/settings/DesktopEntry.h"
#include "core/settings/FileNaming.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace core;
using orvello::test::TempDir;

TEST(DesktopEntry, NameComesFromTheMainGroupInTheUsersLanguage)
{
    struct Case {
        const char* what;
        const char* contents;
        const char* language;
        const char* expected;
    };
    // The lookup for de_AT prefers Name[de_AT], then Name[de], then the plain Name, wherever the
    // plain line stands in the group. In the escapes row the C++ literal stands for the text
    // A\sB\\C, so \s has to become a space and the doubled backslash a single one.
    const Case cases[] = {
        {"plain", "[Desktop Entry]\nType=Application\nName=Viewer\n", "en_US", "Viewer"},
        {"commas and semicolons stay text", "[Desktop Entry]\nName=Scan, Print; Copy\n", "en_US", "Scan, Print; Copy"},
        {"escapes", "[Desktop Entry]\nName=A\\sB\\\\C\n", "en_US", "A B\\C"},
        {"language and country", "[Desktop Entry]\nName=Viewer\nName[de]=Betrachter\nName[de_AT]=Schauer\n", "de_AT",
            "Schauer"},
        {"language only", "[Desktop Entry]\nName=Viewer\nName[de]=Betrachter\n", "de_DE", "Betrachter"},
        {"other language", "[Desktop Entry]\nName[fr]=Visionneuse\nName=Viewer\n", "de_DE", "Viewer"},
        {"other groups do not count",
            "[Desktop Action New]\nName=New Window\n[Desktop Entry]\nName=Viewer\n[Other]\nName=Else\n", "en_US",
            "Viewer"},
        {"first Name wins", "[Desktop Entry]\nName=One\nName=Two\n", "en_US", "One"},
        {"comments and spaces", "# Name=Comment\n[Desktop Entry]\n  Name = Viewer  \n", "en_US", "Viewer"},
        {"no main group", "Name=Viewer\n", "en_US", ""},
        {"empty name", "[Desktop Entry]\nName=\n", "en_US", ""},
        {"not an entry", "\x89PNG\r\n\x1a\n", "en_US", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DesktopEntryNameIn(c.contents, QString::fromLatin1(c.language)), QString::fromUtf8(c.expected))
            << c.what;
}

TEST(DesktopEntry, DisplayNameOfADesktopFileIsItsNameOtherwiseTheFileName)
{
    TempDir dir;
    const auto entry = dir.write("viewer.desktop", "[Desktop Entry]\nName=Picture Viewer, Pro\n");
    const auto nameless = dir.write("nameless.desktop", "[Desktop Entry]\nType=Application\n");
    // Holds valid entry text under a picture's name: the expected photo.jpg shows that the
    // extension decides whether the contents are used.
    const auto picture = dir.write("photo.jpg", "[Desktop Entry]\nName=Not This\n");
    struct Case {
        std::filesystem::path file;
        const char* expected;
    };
    // The file gone.desktop is not written, so the last row covers an entry that cannot be read.
    const Case cases[] = {
        {entry, "Picture Viewer, Pro"},
        {nameless, "nameless.desktop"},
        {picture, "photo.jpg"},
        {dir / "gone.desktop", "gone.desktop"},
    };
    for (const Case& c : cases) {
        platform::Str255 name;
        mfp_Util_GetDisplatNameFromFS(platform::FSSpec::fromPath(c.file), name);
        EXPECT_EQ(name.utf8(), c.expected) << c.file;
    }
}
