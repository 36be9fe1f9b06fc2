// Bad input on the scanning paths: each journey meets a fault a user can run
// into and checks that the user is told clearly and that nothing is lost.
#include "JourneySupport.h"

#include "app/AppDelegate.h"
#include "browser/BrowserController.h"
#include "browser/ScanViewMgr.h"
#include "browser/imagelist/ImageListView.h"
#include "dialogs/mfpSavePCDlog.h"
#include "dialogs/mfpSavePDFDlog.h"
#include "pictureview/PicGridModel.h"
#include "pictureview/mfpPicView.h"
#include "pictureview/mfpPicViewManage.h"
#include "platform/acquira/ScanProgressWindow.h"
#include "platform/foundation/SafeFile.h"
#include "platform/foundation/StringTable.h"
#include "platform/listora/Listora.h"
#include "scanning/modes/mfpPicViewControl_BOOK.h"
#include "uikit/ImageCustomButton.h"
#include "uikit/MMButton.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFileDialog>
#include <QImageReader>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace journey {
namespace {

using scanning::modes::mfpPicViewControl_BOOK;

QString text(const char* key)
{
    return platform::LocalizedString(QString::fromLatin1(key));
}

// Every entry under `folder`, hidden ones too, with a digest of each file.
QStringList contentsOf(const QString& folder)
{
    QStringList entries;
    for (const auto& entry : fs::recursive_directory_iterator(folder.toStdString())) {
        QString line = QString::fromStdString(entry.path().string());
        QFile file(line);
        if (entry.is_regular_file() && file.open(QIODevice::ReadOnly))
            line += QLatin1Char(' ') +
                QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex());
        entries << line;
    }
    entries.sort();
    return entries;
}

class BadInputJourney : public Journey {
protected:
    void SetUp() override
    {
        Journey::SetUp();
        m_alerts = showAlertsAsWindows();
        answerModals([this](QWidget* window) { return answer(window); });
    }

    void TearDown() override { platform::SetDiskRoomForTests(std::nullopt); }

    // The windows of these journeys, answered as a user would; "scan more?"
    // and anything unknown: No.
    bool answer(QWidget* window)
    {
        if (isProgressSheet(window) || answersUnsavedPagesQuestion(window))
            return true;
        if (qobject_cast<QMessageBox*>(window)) {
            ++m_alertsShown;
            return pressDefaultButton(window);
        }
        if (userChooseInFileDialog(window, m_folderToChoose))
            return true;
        if (auto* save = dialogs::mfpSavePCDlog::shared(); save && window == save->panel())
            return answerSave(window, "IDS_KEEP1_MSG_20", [save] { return save->mGetDestPath(); });
        if (auto* save = savePDFDialog(); save && window == save->panel())
            return answerSave(window, "IDS_SAVEPDF_MSG_22", [save] { return save->mGetDestPath(); });
        return false;
    }

    // A save dialog: the folder to choose through its choose button, then
    // Save; Cancel when the dialog would not take the folder. Acted on once
    // this answer returns, so that the folder dialog is answered in turn.
    bool answerSave(QWidget* window, const char* cancelKey, const std::function<QString()>& destination)
    {
        if (m_inSaveDialog)
            return true; // met again while its folder is chosen
        m_inSaveDialog = true;
        QTimer::singleShot(0, window, [this, window, cancelKey, destination] {
            if (!m_folderToChoose.isEmpty()) {
                QPushButton* choose = nullptr;
                for (QPushButton* button : window->findChildren<QPushButton*>())
                    if (button->toolTip() == text("IDS_KEEP2_MSG_3"))
                        choose = button;
                EXPECT_NE(choose, nullptr) << "the save dialog's choose button";
                if (choose)
                    userClick(choose);
            }
            m_saveFolder = destination();
            ++m_saveDialogs;
            m_inSaveDialog = false;
            if (m_folderToChoose.isEmpty() || m_saveFolder.startsWith(m_folderToChoose)) {
                pressDefaultButton(window);
                return;
            }
            for (QPushButton* button : window->findChildren<QPushButton*>())
                if (button->text() == text(cancelKey))
                    button->click();
        });
        return true;
    }

    // The task panel's save task `tag` with its dialog answered; true once the dialog was seen.
    bool saveThroughTask(int tag)
    {
        const int dialogs = m_saveDialogs;
        chooseTask(QStringLiteral("TaskSave"), tag);
        return waitUntil([&] { return m_saveDialogs > dialogs; }, 10000);
    }

    static bool alertsSay(const QStringList& shown, std::initializer_list<const char*> keys)
    {
        for (const char* key : keys)
            if (!shown.filter(text(key)).isEmpty())
                return true;
        return false;
    }

    std::shared_ptr<void> m_alerts;
    QString m_folderToChoose;
    QString m_saveFolder;
    int m_saveDialogs = 0;
    int m_alertsShown = 0;
    bool m_inSaveDialog = false;
};

// The user saves into a folder no file can be created in (the kernel's
// /sys, which even root cannot write into): a clear alert, nothing written,
// the page stays in grid and strip, and it is then saved into another folder.
TEST_F(BadInputJourney, ASaveIntoAFolderThatCannotBeWrittenKeepsThePagesForAnotherFolder)
{
    const QString elsewhere = QString::fromStdString((home() / "Elsewhere").string());
    fs::create_directories(elsewhere.toStdString());
    run([&] {
        mfpPicViewControl_BOOK* book = scanOneCheckedFlatbedPage();
        ASSERT_NE(book, nullptr);
        m_folderToChoose = QStringLiteral("/sys");
        ASSERT_TRUE(saveThroughTask(1)) << "the save dialog opened";
        ASSERT_TRUE(waitUntil([this] { return m_alertsShown > 0; }, 20000)) << "an alert tells";
        EXPECT_TRUE(waitUntil(
            [this] {
                return alertsSay(m_modals, {"IDS_ERROR4_MSG_3", "IDS_ERROR4_MSG_8"});
            },
            5000))
            << "the alert names the cause: " << m_modals.join(' ').toStdString();
        EXPECT_TRUE(filesIn("/sys", QStringLiteral("IMG*")).isEmpty());
        browser::ImageListView* strip = browser::ImageListView::sharedImageListView();
        EXPECT_EQ(strip->imageCount(), 1) << "the page stays in the strip";
        EXPECT_EQ(book->gridItemCount(), 1) << "and in the grid";

        m_folderToChoose = elsewhere;
        pictureview::mfpPicView* grid = book->mGetContentView();
        checkAll(*grid);
        ASSERT_TRUE(saveThroughTask(1));
        EXPECT_TRUE(
            waitUntil([&] { return filesIn(elsewhere.toStdString(), QStringLiteral("*.jpg")).size() == 1; }, 20000))
            << "the page is saved into the other folder";
        userQuit();
    });
    EXPECT_TRUE(m_modals.filter(text("IDS_ERROR2_MSG_5")).isEmpty()) << "no unsaved page is left at the end";
}

// The disk fills up while a second PDF is written: the disk-full alert, the
// earlier PDF as it was and no partial or temporary file in the folder; the
// page stays and is saved once there is room again.
TEST_F(BadInputJourney, AFullDiskWhileSavingAPdfLeavesTheFolderAsItWas)
{
    run([&] {
        mfpPicViewControl_BOOK* book = scanOneCheckedFlatbedPage();
        ASSERT_NE(book, nullptr);
        ASSERT_TRUE(saveThroughTask(2)) << "the save-as-PDF dialog opened";
        ASSERT_TRUE(waitUntil(
            [this] { return filesIn(m_saveFolder.toStdString(), QStringLiteral("*.pdf")).size() == 1; }, 20000))
            << "the first PDF is written into " << m_saveFolder.toStdString() << ": "
            << m_modals.join(' ').toStdString();
        settle(500);
        const QStringList before = contentsOf(m_saveFolder);
        const int alerts = m_alertsShown;

        platform::SetDiskRoomForTests(4096);
        checkAll(*book->mGetContentView());
        ASSERT_TRUE(saveThroughTask(2));
        ASSERT_TRUE(waitUntil([&] { return m_alertsShown > alerts; }, 20000)) << "an alert tells";
        settle(500);
        platform::SetDiskRoomForTests(std::nullopt);
        EXPECT_TRUE(alertsSay(m_modals, {"IDS_ERROR4_MSG_7"})) << m_modals.join(' ').toStdString();
        EXPECT_EQ(contentsOf(m_saveFolder), before) << "the earlier PDF untouched, nothing partial left";
        EXPECT_EQ(book->gridItemCount(), 1) << "the page stays";

        checkAll(*book->mGetContentView());
        ASSERT_TRUE(saveThroughTask(2));
        EXPECT_TRUE(waitUntil(
            [this] { return filesIn(m_saveFolder.toStdString(), QStringLiteral("*.pdf")).size() == 2; }, 20000))
            << "with room again the page is saved";
        userQuit();
    });
}

// The scan pass's window with its Cancel button, while a pass runs.
platform::acquira::ScanProgressWindow* scanProgressWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* progress = qobject_cast<platform::acquira::ScanProgressWindow*>(window);
            progress && progress->isVisible())
            return progress;
    return nullptr;
}

// A feeder batch cancelled with the scan window's Cancel while its pages
// arrive: the pages scanned so far stay in grid and strip, and are saved.
TEST_F(BadInputJourney, AFeederBatchCancelledMidwayKeepsThePagesScannedSoFar)
{
    constexpr int kFeederStack = 10; // SANE's test feeder is empty after ten sheets
    // The test scanner as slow as a real one, so that the batch is still
    // running when the user cancels it.
    const fs::path sane = home() / "sane";
    fs::create_directories(sane);
    fs::copy_file(fs::path(ORVELLO_RESOURCE_DIR) / "sane" / "dll.conf", sane / "dll.conf");
    fs::copy_file(fs::path(ORVELLO_RESOURCE_DIR) / "sane" / "test.conf", sane / "test.conf");
    {
        QFile config(QString::fromStdString((sane / "test.conf").string()));
        ASSERT_TRUE(config.open(QIODevice::Append));
        config.write("read-limit true\nread-limit-size 65536\nread-delay true\nread-delay-duration 10000\n");
    }
    setenv("SANE_CONFIG_DIR", sane.c_str(), 1);
    run([&] {
        core::MainMenuWindow* menu = core::AppDelegate::sharedAppDelegate()->window();
        ASSERT_TRUE(menu && menu->isVisible());
        userClick(menu->oScanButtons[1]);
        auto& browser = browser::BrowserController::sharedBrowserController();
        ASSERT_TRUE(waitUntil([&browser] { return browser.isVisible(); }, 5000));
        browser::ScanViewMgr* panel = browser.scanViewMgr();
        browser::ImageListView* strip = browser::ImageListView::sharedImageListView();
        userClick(panel->scanButton());
        ASSERT_TRUE(waitUntil([&] { return strip->imageCount() >= 2; }, 60000)) << "pages arrive";
        platform::acquira::ScanProgressWindow* progress = scanProgressWindow();
        ASSERT_NE(progress, nullptr) << "the scan window shows while pages arrive";
        QPushButton* cancel = progress->findChild<QPushButton*>();
        ASSERT_NE(cancel, nullptr);
        userClick(cancel);
        ASSERT_TRUE(waitUntil([&] { return panel->scanButton()->isEnabled() && !scanProgressWindow(); }, 60000))
            << "the batch ends";
        settle(1000);
        const int scanned = strip->imageCount();
        EXPECT_GE(scanned, 2);
        EXPECT_LT(scanned, kFeederStack) << "the feeder stopped midway";
        auto* book =
            dynamic_cast<mfpPicViewControl_BOOK*>(pictureview::mfpPicViewManage::shared().mGetViewController(1));
        ASSERT_NE(book, nullptr);
        EXPECT_EQ(book->gridItemCount(), scanned) << "the grid holds the pages of the strip";
        pictureview::mfpPicView* grid = waitForDrawnGrid(scanned);
        ASSERT_NE(grid, nullptr) << "every page is drawn";
        const platform::PicData* records = grid->model().mGetListora()->getPicDataH();
        for (int i = 0; i < scanned; ++i)
            EXPECT_TRUE(records[i].isValid()) << "page " << i;

        checkAll(*grid);
        ASSERT_TRUE(saveThroughTask(1)) << "the save dialog opened";
        EXPECT_TRUE(waitUntil(
            [&] { return filesIn(m_saveFolder.toStdString(), QStringLiteral("*.jpg")).size() == scanned; }, 30000))
            << "every page kept is saved";
        const QStringList saved = filesIn(m_saveFolder.toStdString(), QStringLiteral("*.jpg"));
        const QSize page = QImageReader(saved.value(0)).size();
        for (const QString& file : saved)
            EXPECT_EQ(QImageReader(file).size(), page) << "a whole page: " << file.toStdString();
        userQuit();
    });
    EXPECT_TRUE(m_modals.filter(text("IDS_ERROR2_MSG_5")).isEmpty()) << "no unsaved page is left at the end";
}

} // namespace
} // namespace journey
