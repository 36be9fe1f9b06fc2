/*
 * Runs easy searches from the search field through the manager to the real library, and compares
 * the paths it posts with those the system's find command lists. The search goes on under a
 * running event loop, so the helper pumps events until the manager is idle again, and the results
 * gather in a SearchedPaths observer.
 */
#include "SearchFakes.h"

#include "browser/search/MFPProgressPanel.h"
#include "browser/search/MFPSearchTextField.h"
#include "browser/search/SearchNotifications.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>
#include <set>

namespace browser::test {
namespace {

// The easy search through the pane with the real library and Qt's timers.
class RealSearchTest : public ::testing::Test {
protected:
    // A set hides order and duplicates, so a test that cares about repeats also checks the size of
    // the list.
    std::set<QString> found() const { return {searched.paths.begin(), searched.paths.end()}; }

    // Searches the folder mode's folder for `text` and waits until the pane is idle.
    void easySearch(const QString& folder, const QString& text)
    {
        // FakeHost is in folder mode by default, so the search takes its folder from this global
        // record.
        core::gMFPGlobal.pictureDir.fsRef = platform::FileRef::fromPath(folder);
        field.setText(text);
        manager.easySearchAction(&field);
        ASSERT_TRUE(manager.isSearching());
        QElapsedTimer timer;
        timer.start();
        // Timers fire only while events are processed. The limit of 60 seconds turns a search that
        // hangs into a failure at the assertion below.
        while (manager.isSearching() && timer.elapsed() < 60000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QThread::msleep(1);
        }
        ASSERT_FALSE(manager.isSearching());
    }

    // Stays first: the manager's place pop-up looks up the Pictures folder when it is built, and
    // by then HOME has to point into the temporary folder.
    SearchHome home;
    SeekoraSearchLibrary library;
    QtSearchClock clock;
    FakeHost host;
    SearchViewMgr manager {host, library, clock, MFPProgressPanel::sharedProgressPanel()};
    MFPSearchTextField field;
    SearchedPaths searched;
};

std::set<QString> findByName(const QString& root, const QString& keyword)
{
    QProcess find;
    // QProcess starts find without a shell, so the brackets and asterisks reach it unchanged.
    find.start("find",
        {root, "-type", "f", "-iname", "*" + keyword + "*", "(", "-iname", "*.jpg", "-o", "-iname", "*.tif", "-o",
            "-iname", "*.pdf", "-o", "-iname", "*.pct", ")"});
    find.waitForFinished();
    std::set<QString> paths;
    for (const QString& line : QString::fromUtf8(find.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts))
        paths.insert(line);
    return paths;
}

TEST_F(RealSearchTest, AnEasySearchFindsByNameWhatFindFinds)
{
    orvello::test::TempDir tree;
    const std::string picture = "\xFF\xD8\xFF\xD9";
    const std::string pdf = "%PDF-1.4\n%%EOF\n";
    // Five of the nine should match. The png, txt and jpeg files fail on their extension and
    // harbour.jpg on its name; upper and lower case make no difference.
    for (const char* name : {"Sunset.jpg", "old sunset.JPG", "a/beach_SUNSET_2.pdf", "a/b/sunsets.tif",
             "a/b/c/sunset.png", "sunset.txt", "a/harbour.jpg", "a/b/sunset-notes.pdf", "a/b/Sunset.jpeg"})
        tree.write(name, std::string(name).ends_with("pdf") ? pdf : picture);
    const QString root = QString::fromStdString(tree.path().string());

    easySearch(root, "sunset");

    const std::set<QString> expected = findByName(root, "sunset");
    // Without this check, two empty sets would also count as equal.
    EXPECT_EQ(expected.size(), 5u);
    EXPECT_EQ(found(), expected);
    EXPECT_EQ(searched.paths.size(), expected.size()); // once each
    EXPECT_EQ(manager.resultCount(), static_cast<int>(expected.size()));
}

TEST_F(RealSearchTest, AVanishedFolderGivesNoResults)
{
    // Keeps the path beyond the block, at whose end the temporary folder is removed.
    QString gone;
    {
        orvello::test::TempDir tree;
        tree.write("sunset.jpg", "\xFF\xD8\xFF\xD9");
        gone = QString::fromStdString(tree.path().string());
    }
    easySearch(gone, "sunset");
    EXPECT_TRUE(searched.paths.isEmpty());
}

} // namespace
} // namespace browser::test
