/*
 * Gives the browser tests fakes around a real browser: a controller that logs selected actions, a
 * picture-view manager and an application whose answers a test sets beforehand. LinkedBrowser
 * joins them and turns its signals into counts on the fake application. BrowserTest owns them all
 * and resets the global state record, preferences and alert presenter around each test. A test
 * sets the answers, drives the browser, then reads the counts and logs; useController must run
 * before anything needs a current controller.
 */
#pragma once

#include "browser/BrowserController.h"
#include "browser/BrowserNeighbours.h"
#include "browser/PicViewLink.h"
#include "core/settings/MFPGlobal.h"
#include "platform/foundation/AlertPresenter.h"
#include "platform/setora/PreferenceManager.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QString>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace orvello::test {

// A PDF of `pages` pages with a line of text on each.
inline void WritePdf(const QString& path, int pages)
{
    QPdfWriter writer(path);
    QPainter painter(&writer);
    for (int page = 0; page < pages; ++page) {
        // The writer starts with its first page open, so a new page is needed only between pages:
        // pages = 2 calls this once, before "page 2".
        if (page > 0)
            writer.newPage();
        painter.drawText(100, 100, QStringLiteral("page %1").arg(page + 1));
    }
}

// A media-mode controller that records the calls the tests look at; the
// others answer as a mode with no pictures and no scan running.
class RecordingController : public browser::MediaViewController {
public:
    explicit RecordingController(Kind kind)
        : m_kind(kind)
    {
    }
    Kind kind() const override { return m_kind; }
    bool mGetHasImage() const override { return false; }
    void mExecute() override { }
    bool mGetNowScanning() const override { return false; }
    core::mfpStaticTextButton* mGetViewCntrl_Trimming() const override { return nullptr; }
    core::mfpStaticTextButton* mGetColorCorrectButton() const override { return nullptr; }
    void mAct_TgtSelect_Save_PC(QObject*) override { calls.push_back("Save_PC"); }
    void mAct_TgtSelect_Save_PDF(QObject*) override { calls.push_back("Save_PDF"); }
    void mAct_TgtSelect_Print_Yaki(QObject*) override { }
    void mAct_TgtSelect_Print_CDR(QObject*) override { }
    void mAct_TgtSelect_Send_Mail(QObject*) override { }
    void mAct_TgtSelect_Edit_Retouch(QObject*) override { }
    void mAct_TgtSelect_Edit_Edit(QObject*) override { }
    void mAct_TgtSelect_Edit_OCR(QObject*) override { }
    void mAct_TgtSelect_Edit_PDF(QObject*) override { calls.push_back("Edit_PDF"); }
    void mAct_TgtSelect_Print_Album(QObject*) override { }
    void mAct_TgtSelect_Edit_Correct(QObject*) override { }
    void mAct_Zoom(QObject*) override { calls.push_back("Zoom"); }
    void mAct_FlushCache(QObject*) override { calls.push_back("FlushCache"); }
    bool isSearchResultViewController() const override { return false; }
    bool setInitFolderTree(bool init) override
    {
        calls.push_back(init ? "InitTree YES" : "InitTree NO");
        return true;
    }
    void mAct_ChangeDirectory(const QString& path) override { calls.push_back("ChangeDirectory " + path); }
    void mAct_JumpToDate(const QString& y, const QString&, const QString&) override
    {
        calls.push_back("JumpToDate " + y);
    }
    void mAct_JumpToHistory(const QVariant&, const QVariant&, const QVariant&) override { }
    void mSetSelectFirstItemFlag(bool) override { }
    void mInitialySetUp() override { }

    Kind m_kind;
    // Kept in order of arrival, so tests can compare whole sequences; they clear it to drop calls
    // made during setup.
    std::vector<QString> calls;
};

class FakePicView : public browser::PicViewLink {
public:
    browser::MediaViewController* mGetCurrentViewController() override { return current.get(); }
    // The null test matters because grid starts out null: without it a null view would equal it
    // and pass for a picture view.
    bool isPicView(const void* view) override { return view && view == grid; }
    QString storageCacheFilePath(const void* view, int cacheIndex) override
    {
        // The index goes straight into the name, so index 1 on the grid gives /cache/picture1.jpg.
        return view == grid ? QStringLiteral("/cache/picture%1.jpg").arg(cacheIndex) : QString();
    }
    void resetSearchResult() override { }
    // The browser's own views are enough here: the manager's panels are not made.
    QWidget* mGetView_BOOK() override { return nullptr; }
    QWidget* mGetView_FILM() override { return nullptr; }
    QWidget* mGetView_MEMCARD() override { return nullptr; }
    QWidget* mGetView_DISK() override { return nullptr; }
    // Null until BrowserTest::useController fills it. The browser side gets a raw pointer, so this
    // owner must keep the controller alive while it is in use.
    std::shared_ptr<RecordingController> current;
    // Compared by address and not dereferenced, so a test may point it at any object.
    const void* grid = nullptr;
};

// What the application controller and the other windows answer, and what
// the browser asked and reported.
struct FakeApplication final : browser::BrowserApplication, browser::BrowserOtherWindows {
    bool returnMain() override
    {
        ++returnMainCalls;
        return returnMainAnswer;
    }
    bool changeMediaMode(int mediaMode, int adfMode) override
    {
        // Refused requests are recorded too, but the global MediaMode moves only when the answer
        // is yes, so a refusal leaves the old mode in the state record.
        mediaModes.emplace_back(mediaMode, adfMode);
        if (changeMediaModeAnswer)
            core::gMFPGlobal.MediaMode = mediaMode;
        return changeMediaModeAnswer;
    }
    std::vector<int> readTabButtons() override { return sources; }
    bool checkMACAddress() override { return macAddressAnswer; }
    void memCardUpdate() override
    {
        ++memCardUpdates;
        // BrowserTest starts this slot at -1, for no card; 0 is what the card check accepts as a
        // card found by the update.
        if (cardAppearsOnUpdate)
            core::gMFPGlobal.memCardSlot[0].slotIndex = 0;
    }
    bool applCanQuit() override { return true; }
    QWidget* mainWindow() override { return nullptr; }
    QWidget* stitchWindow() override { return stitch; }
    QWidget* oneClickSettingsWindow() override { return nullptr; }
    bool pdfEditorVisible() override { return pdfEditorShown; }

    bool returnMainAnswer = true;
    bool changeMediaModeAnswer = true;
    bool macAddressAnswer = true;
    bool cardAppearsOnUpdate = false;
    // Tags of the source buttons, read by the browser through readTabButtons. Mode 1 toggles the
    // button tagged 15.
    std::vector<int> sources = {11, 15, 13};
    QWidget* stitch = nullptr;
    bool pdfEditorShown = false;
    int returnMainCalls = 0;
    std::vector<std::pair<int, int>> mediaModes;
    std::vector<bool> mainMenuEnabled;
    int memCardUpdates = 0;
    int scannerSelectorLaunches = 0;
    int driverScans = 0;
};

// A browser given the fake application, the other windows and picture-view
// manager, whose reports the fake application counts.
class LinkedBrowser : public browser::BrowserController {
public:
    // The application is passed twice because it implements both the application and the
    // other-windows interface. The lambdas below hold it by reference, so it must outlive the
    // browser; assigning a new value to the same object keeps them valid.
    LinkedBrowser(FakeApplication& app, browser::PicViewLink& picView)
        : BrowserController({app, app, picView})
    {
        connect(this, &BrowserController::driverScanRequested, [&app] { ++app.driverScans; });
        connect(this, &BrowserController::scanPanelEnabled, [&app](bool on) { app.mainMenuEnabled.push_back(on); });
        connect(this, &BrowserController::scannerSelectorRequested, [&app] { ++app.scannerSelectorLaunches; });
    }
};

// A fresh state record and preferences, and a fake application for the browsers the tests make.
class BrowserTest : public ::testing::Test {
protected:
    BrowserTest()
    {
        // The config folder has to be redirected before the shared manager is reset, so that the
        // next manager works in this test's temporary folder and not in the user's settings.
        setenv("XDG_CONFIG_HOME", (m_home / "config").c_str(), 1);
        platform::PreferenceManager::resetSharedManager();
        core::gMFPGlobal = core::MFPGlobal {};
        // Set after the whole record is replaced, which would otherwise overwrite it. Tests that
        // need a card put 0 here.
        core::gMFPGlobal.memCardSlot[0].slotIndex = -1;
        platform::SetAlertPresenter(m_alerts);
    }

    ~BrowserTest() override
    {
        // Members of derived fixtures, such as a browser, are destroyed before this body runs, so
        // they still find the presenter and preferences. The temporary folder goes last, after the
        // manager is reset.
        platform::SetAlertPresenter(nullptr);
        platform::PreferenceManager::resetSharedManager();
    }

    // A stored preference object as the next start reads it.
    QVariant storedAfterRestart(const QString& key)
    {
        // Dropping the shared manager first makes the read come from what was stored, not from
        // values held in memory.
        platform::PreferenceManager::resetSharedManager();
        return platform::PreferenceManager::sharedManager()->prefObjectForKey(key);
    }

    void useController(browser::MediaViewController::Kind kind)
    {
        // Replaces the previous controller, so its log starts empty again.
        m_picView->current = std::make_shared<RecordingController>(kind);
    }

    TempDir m_home;
    FakeApplication m_app;
    std::shared_ptr<FakePicView> m_picView = std::make_shared<FakePicView>();
    // The 0 is the answer an alert gets when no queued answer is left, which ends a retry loop.
    std::shared_ptr<platform::ScriptedAlertPresenter> m_alerts = std::make_shared<platform::ScriptedAlertPresenter>(0);
};

} // namespace orvello::test
