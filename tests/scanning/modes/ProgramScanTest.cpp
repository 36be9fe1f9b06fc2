/*
 * Runs the whole program inside a test and scans one flatbed page through its real windows. The
 * fixture points the home, configuration and SANE folders at prepared places before the start.
 * runProgram then queues the user's actions, enters the program's main function and quits when the
 * actions are done, while a repeating timer answers modal dialogs. The test clicks from the main
 * menu to the browser, scans, and checks grid, strip and the recorded question.
 */
#include "browser/BrowserController.h"
#include "browser/BrowserWindow.h"
#include "browser/ScanViewMgr.h"
#include "browser/imagelist/ImageListAreaMgr.h"
#include "browser/imagelist/ImageListView.h"
#include "browser/taskpanel/TaskButtonArea.h"
#include "core/alerts/MainWindow.h"
#include "core/settings/MFPGlobal.h"
#include "core/startup/AppDelegate.h"
#include "core/startup/mfpMain.h"
#include "pictureview/PicGridModel.h"
#include "pictureview/mfpPicView.h"
#include "pictureview/mfpPicViewManage.h"
#include "platform/foundation/AlertPresenter.h"
#include "platform/foundation/StringTable.h"
#include "scanning/modes/BookPanes.h"
#include "scanning/modes/mfpPicViewControl_BOOK.h"
#include "support/TempDir.h"
#include "uikit/ImageCustomButton.h"
#include "uikit/MMButton.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Creates the folder with its parents and then overwrites the variable. setenv copies the text, so
// the path may be a temporary.
void setFolder(const char* variable, const std::filesystem::path& path)
{
    std::filesystem::create_directories(path);
    setenv(variable, path.c_str(), 1);
}

// The program as a user starts it, in a fresh home with SANE's test scanner:
// the program's own start (its event loop included) runs, and `drive` does
// what the user does once the main-menu window is up, then the program quits.
class ProgramScan : public ::testing::Test {
protected:
    // The variables must be set before mfpMain runs, so that the start already finds the fresh
    // folders. They stay set in the test process after the test.
    void SetUp() override
    {
        setFolder("HOME", m_home.path());
        setFolder("XDG_CONFIG_HOME", m_home / ".config");
        setFolder("XDG_CACHE_HOME", m_home / ".cache");
        setFolder("XDG_DATA_HOME", m_home / ".local/share");
        setFolder("XDG_RUNTIME_DIR", m_home / "run");
        setenv("SANE_CONFIG_DIR", (std::filesystem::path(ORVELLO_RESOURCE_DIR) / "sane").c_str(), 1);
        platform::SetAlertPresenter(m_alerts);
    }
    void TearDown() override { platform::SetAlertPresenter(nullptr); }

    int runProgram(const std::function<void()>& drive)
    {
        // The questions a run asks (scan more?) are answered No and remembered.
        QTimer answerer;
        // Polls because a modal dialog runs its own event loop and holds up the code that opened
        // it. The timer keeps firing inside that loop and so can close the dialog from there.
        QObject::connect(&answerer, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            // All label texts are joined with a bar, so a dialog with one label is remembered as
            // exactly its message, and an extra label would show up in the comparison.
            QStringList texts;
            for (const QLabel* label : dialog->findChildren<QLabel*>())
                texts << label->text();
            m_questions << texts.join(QLatin1Char('|'));
            dialog->reject();
        });
        answerer.start(50);
        // Queued before the program starts and run once an event loop turns. A failed ASSERT in
        // drive returns from drive alone, so quit is still reached and the run does not hang.
        QTimer::singleShot(0, qApp, [drive] {
            drive();
            QCoreApplication::quit();
        });
        return core::mfpMain({"orvello"});
    }

    QStringList m_questions;
    orvello::test::TempDir m_home;
    std::shared_ptr<platform::ScriptedAlertPresenter> m_alerts = std::make_shared<platform::ScriptedAlertPresenter>();
};

TEST_F(ProgramScan, TheBrowsersScanButtonBringsTheFlatbedPageIntoGridAndStrip)
{
    // Set at the very end of the actions. It stays false if an ASSERT left the lambda early or if
    // the actions did not run, which the exit status alone would not show.
    bool driven = false;
    const int status = runProgram([&] {
        core::AppDelegate* delegate = core::AppDelegate::sharedAppDelegate();
        ASSERT_NE(delegate, nullptr);
        QTest::mouseClick(delegate->window()->oScanButtons[0], Qt::LeftButton);
        auto& browser = browser::BrowserController::sharedBrowserController();
        ASSERT_TRUE(QTest::qWaitFor([&] { return browser.isVisible(); }, 5000));
        browser::ScanViewMgr* panel = browser.scanViewMgr();
        ASSERT_NE(panel, nullptr);
        EXPECT_GT(panel->menuPopup()->count(), 0) << "the document types of the flatbed";
        EXPECT_FALSE(panel->menuPopup()->currentText().isEmpty());
        const QPoint popUpCentre = panel->menuPopup()->geometry().center();
        // geometry() is in the parent's coordinates and childAt() expects the panel's own, so the
        // check relies on the pop-up being a direct child of the panel. A widget lying above it
        // would be returned instead.
        EXPECT_EQ(panel->childAt(popUpCentre), panel->menuPopup()) << "nothing lies over the pop-up";
        auto* book = dynamic_cast<scanning::modes::mfpPicViewControl_BOOK*>(
            pictureview::mfpPicViewManage::shared().mGetViewController(1));
        ASSERT_NE(book, nullptr);
        ASSERT_TRUE(book->showsGuidance());
        for (int i = 0; i < 3; ++i)
            EXPECT_FALSE(book->guidancePane()->messages[std::size_t(i)]->text().isEmpty()) << "message " << i;
        ASSERT_TRUE(panel->scanButton()->isEnabled());
        QTest::mouseClick(panel->scanButton(), Qt::LeftButton);
        browser::ImageListView* strip = browser::ImageListView::sharedImageListView();
        ASSERT_NE(strip, nullptr);
        // Waits for both the page in the strip and the button's release, since the page alone does
        // not prove that the run has ended. Events are processed while waiting, so the timer can
        // answer the question about further pages.
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return strip->imageCount() == 1 && panel->scanButton()->isEnabled(); }, 60000));
        EXPECT_EQ(book->gridItemCount(), 1);
        EXPECT_TRUE(book->showsResults());
        EXPECT_GT(book->mGetContentView()->model().numOfListHori(), 1) << "rows as wide as the shown grid";
        EXPECT_FALSE(browser.taskButtonArea()->isDisabled()) << "the task panel is enabled";
        EXPECT_TRUE(browser.imageListArea()->isVisible()) << "the strip shows the page";
        EXPECT_TRUE(browser.isVisible()) << "the browser stays on screen";
        driven = true;
    });
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(driven);
    // Compares the whole list, so a second dialog or a missing one fails as well as a wrong text.
    EXPECT_EQ(m_questions, QStringList {platform::LocalizedString("IDS_SERIES1_MSG_2")}) << "scan more? Finish";
}

} // namespace
