#pragma once

#include "browser/BrowserController.h"
#include "browser/BrowserLinks.h"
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
        if (page > 0)
            writer.newPage();
        painter.drawText(100, 100, QStringLiteral("page %1").arg(page + 1));
    }
}

// A media-mode controller that records what it is asked.
class RecordingController : public browser::MediaViewController {
public:
    explicit RecordingController(Kind kind)
        : m_kind(kind)
    {
    }
    Kind kind() const override { return m_kind; }
    void mAct_TgtSelect_Save_PC(QObject*) override { calls.push_back("Save_PC"); }
    void mAct_TgtSelect_Save_PDF(QObject*) override { calls.push_back("Save_PDF"); }
    void mAct_TgtSelect_Edit_PDF(QObject*) override { calls.push_back("Edit_PDF"); }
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

    Kind m_kind;
    std::vector<QString> calls;
};

class FakePicView : public browser::PicViewLink {
public:
    browser::MediaViewController* mGetCurrentViewController() override { return current.get(); }
    bool isPicView(const void* view) override { return view && view == grid; }
    QString storageCacheFilePath(const void* view, int cacheIndex) override
    {
        return view == grid ? QStringLiteral("/cache/picture%1.jpg").arg(cacheIndex) : QString();
    }
    std::shared_ptr<RecordingController> current;
    const void* grid = nullptr;
};

// What the application controller answers and what it was asked.
struct FakeApplication {
    bool returnMainAnswer = true;
    bool changeMediaModeAnswer = true;
    bool macAddressAnswer = true;
    std::vector<int> sources = {11, 15, 13};
    int returnMainCalls = 0;
    std::vector<std::pair<int, int>> mediaModes;
    std::vector<bool> mainMenuEnabled;
    int memCardUpdates = 0;
    int scannerSelectorLaunches = 0;
    int driverScans = 0;
    bool pdfEditorVisible = false;
};

// Links the browser to a fake application before the fixture's own members
// (a browser among them) are made.
class BrowserTest : public ::testing::Test {
protected:
    BrowserTest()
    {
        setenv("XDG_CONFIG_HOME", (m_home / "config").c_str(), 1);
        platform::PreferenceManager::resetSharedManager();
        core::gMFPGlobal = core::MFPGlobal {};
        core::gMFPGlobal.memCardSlot[0].slotIndex = -1;
        platform::SetAlertPresenter(m_alerts);
        browser::BrowserLinks links;
        links.returnMain = [this] {
            ++m_app.returnMainCalls;
            return m_app.returnMainAnswer;
        };
        links.changeMediaMode = [this](int media, int adf) {
            m_app.mediaModes.emplace_back(media, adf);
            if (m_app.changeMediaModeAnswer)
                core::gMFPGlobal.MediaMode = media;
            return m_app.changeMediaModeAnswer;
        };
        links.readTabButtons = [this] { return m_app.sources; };
        links.checkMACAddress = [this] { return m_app.macAddressAnswer; };
        links.setMainMenuEnable = [this](bool enable) { m_app.mainMenuEnabled.push_back(enable); };
        links.memCardUpdate = [this] { ++m_app.memCardUpdates; };
        links.launchScannerSelector = [this] { ++m_app.scannerSelectorLaunches; };
        links.raxelUIAction = [this] { ++m_app.driverScans; };
        links.pdfEditorVisible = [this] { return m_app.pdfEditorVisible; };
        links.picView = m_picView;
        browser::SetBrowserLinks(links);
    }

    ~BrowserTest() override
    {
        browser::SetBrowserLinks({});
        platform::SetAlertPresenter(nullptr);
        platform::PreferenceManager::resetSharedManager();
    }

    // A stored preference object as the next start reads it.
    QVariant storedAfterRestart(const QString& key)
    {
        platform::PreferenceManager::resetSharedManager();
        return platform::PreferenceManager::sharedManager()->prefObjectForKey(key);
    }

    void useController(browser::MediaViewController::Kind kind)
    {
        m_picView->current = std::make_shared<RecordingController>(kind);
    }

    TempDir m_home;
    FakeApplication m_app;
    std::shared_ptr<FakePicView> m_picView = std::make_shared<FakePicView>();
    std::shared_ptr<platform::ScriptedAlertPresenter> m_alerts = std::make_shared<platform::ScriptedAlertPresenter>(0);
};

} // namespace orvello::test
