/*
 * Checks how desktop entries are parsed, expanded into arguments, looked up and chosen as
 * defaults. Tests that search folders or PATH create an ApplicationsFixture first, because its
 * constructor points the XDG variables and PATH at temporary places. They then write entries there
 * and read them back through the platform functions.
 */
#include "platform/kickora/DesktopEntry.h"

#include "ApplicationsFixture.h"

#include <gtest/gtest.h>

namespace {

using platform::DesktopEntry;

TEST(DesktopEntry, ExecLinesSplitByTheirQuotingRules)
{
    // An empty result marks a line refused as a whole: an open quote, a bare | or ;, an unknown
    // escape, or no program. Inside quotes a backslash keeps the next character literal, so \$HOME
    // gives $HOME.
    const struct {
        const char* exec;
        std::optional<QStringList> expected;
    } cases[] = {
        {"app %F", QStringList {"app", "%F"}},
        {"  app   --x  ", QStringList {"app", "--x"}},
        {R"("/opt/my app/run" "say \"hi\"" "\$HOME")", QStringList {"/opt/my app/run", "say \"hi\"", "$HOME"}},
        {R"(app "open)", std::nullopt},
        {"app | rm -rf ~", std::nullopt},
        {"app; rm x", std::nullopt},
        {R"(app "\q")", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::SplitExecLine(QString::fromUtf8(c.exec)), c.expected) << c.exec;
}

TEST(DesktopEntry, FieldCodesExpandIntoSeparateArguments)
{
    orvello::test::ApplicationsFixture desktop;
    const QString tool = desktop.script("tool");
    const QStringList files {"/pics/a b.jpg", "/pics/-x; rm y.jpg", "/pics/c.jpg"};
    const auto vectorsFor = [&](const std::string& exec) {
        const auto entry =
            DesktopEntry::parse(QByteArray::fromStdString("[Desktop Entry]\nName=Tool\nIcon=tool\nExec=" + exec));
        return platform::ArgumentVectorsFor(*entry, files);
    };

    // %f takes one file, so three files give three argument vectors.
    const auto single = vectorsFor("tool --open=%f");
    ASSERT_TRUE(single);
    ASSERT_EQ(single->size(), 3u);
    EXPECT_EQ(single->at(1), (QStringList {tool, "--open=/pics/-x; rm y.jpg"}));

    // %F puts all files into one vector, and %i grows into two arguments, --icon and the icon
    // name.
    const auto all = vectorsFor("tool %i --title %c %F 100%%");
    ASSERT_TRUE(all);
    ASSERT_EQ(all->size(), 1u);
    EXPECT_EQ(all->front(), (QStringList {tool, "--icon", "tool", "--title", "Tool"} + files + QStringList {"100%"}));

    const auto urls = vectorsFor("tool %U");
    ASSERT_TRUE(urls);
    EXPECT_EQ(urls->front().at(1), "file:///pics/a%20b.jpg");

    // %d adds nothing, and a line without a file code gets the files at its end.
    const auto none = vectorsFor("tool --new %d");
    ASSERT_TRUE(none);
    EXPECT_EQ(none->front(), (QStringList {tool, "--new"} + files));

    EXPECT_FALSE(vectorsFor("no-such-program-here %F"));
    EXPECT_FALSE(vectorsFor("./tool %F"));
}

TEST(DesktopEntry, EntriesAreFoundByIdTheUsersFirst)
{
    orvello::test::ApplicationsFixture desktop;
    desktop.entry("viewer.desktop", "Name=System viewer\nExec=recorder\n", "sys");
    desktop.entry("viewer.desktop", "Name=My viewer\nName[de]=Mein Betrachter\nExec=recorder\n");
    // The subfolder joins the id with a dash, giving kde-edit.desktop. The absent TryExec program
    // leaves the entry usable but not installed.
    desktop.entry("kde/edit.desktop", "Name=Editor\nExec=recorder %f\nTryExec=not-installed\n", "sys");
    desktop.entry("gone.desktop", "Name=Gone\nExec=recorder\nHidden=true\n");

    const auto viewer = platform::FindDesktopEntry("viewer.desktop");
    ASSERT_TRUE(viewer);
    EXPECT_EQ(viewer->value("Name"), "My viewer");
    // de_AT has no name here and falls back to de.
    EXPECT_EQ(viewer->localized("Name", "de_AT"), "Mein Betrachter");
    EXPECT_TRUE(viewer->isInstalled());

    const auto editor = platform::FindDesktopEntry("kde-edit.desktop");
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->isUsableApplication());
    EXPECT_FALSE(editor->isInstalled());
    EXPECT_FALSE(platform::FindDesktopEntry("gone.desktop")->isUsableApplication());
    EXPECT_FALSE(platform::FindDesktopEntry("../viewer.desktop"));
}

TEST(DesktopEntry, DefaultsComeFromTheUsersMimeappsList)
{
    orvello::test::ApplicationsFixture desktop;
    desktop.entry("a.desktop", "Name=A\nExec=recorder\nMimeType=image/jpeg;\n");
    desktop.entry("b.desktop", "Name=B\nExec=recorder\nMimeType=image/jpeg;\n");
    desktop.write("sys/applications/mimeapps.list", "[Default Applications]\nimage/jpeg=a.desktop\n");
    EXPECT_EQ(platform::DefaultDesktopIdFor("image/jpeg"), "a.desktop");
    // The user's list outranks the system's, and missing.desktop is skipped because no such entry
    // exists.
    desktop.write("config/mimeapps.list", "[Default Applications]\nimage/jpeg=missing.desktop;b.desktop;\n");
    EXPECT_EQ(platform::DefaultDesktopIdFor("image/jpeg"), "b.desktop");
    EXPECT_EQ(platform::DefaultDesktopIdFor("image/png"), "");
}

} // namespace
