#pragma once

// Stand-ins for the search library, the clock and the browser, so the
// pane's timing can be stepped through exactly.

#include "browser/search/MFPProgressPanel.h"
#include "browser/search/SearchLibrary.h"
#include "browser/search/SearchNotifications.h"
#include "browser/search/SearchPaneHost.h"
#include "browser/search/SearchViewMgr.h"
#include "core/settings/MFPGlobal.h"
#include "platform/classic/FileRef.h"
#include "platform/foundation/AlertPresenter.h"
#include "support/TempDir.h"

#include <QString>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace browser::test {

class FakeClock final : public SearchClock {
public:
    void singleShot(int milliseconds, std::function<void()> action) override
    {
        m_pending.emplace(m_now + milliseconds, std::move(action));
    }
    // Runs every timer due up to `time`, each at its own moment.
    void advanceTo(long time)
    {
        while (!m_pending.empty() && m_pending.begin()->first <= time) {
            auto next = m_pending.begin();
            m_now = next->first;
            auto action = std::move(next->second);
            m_pending.erase(next);
            action();
        }
        m_now = time;
    }
    long now() const { return m_now; }

private:
    long m_now = 0;
    std::multimap<long, std::function<void()>> m_pending;
};

// What a start handed over, copied at once.
struct StartedSearch {
    long at = 0;
    std::string fileNameKey;
};

class FakeLibrary final : public SearchLibrary {
public:
    explicit FakeLibrary(const FakeClock& clock)
        : m_clock(clock)
    {
    }
    void SS_SearchStart(SearchParam* param) override
    {
        starts.push_back({m_clock.now(), param->fileNameKey ? param->fileNameKey : ""});
        last = param;
    }
    void SS_SearchCancel() override { cancelTimes.push_back(m_clock.now()); }

    // The library's own calls, as they reach the pane.
    void found(const char* path) { last->callback(path, SearchStatusFound); }
    void finished() { last->callback(nullptr, SearchStatusFinished); }

    std::vector<StartedSearch> starts;
    std::vector<long> cancelTimes;
    SearchParam* last = nullptr;

private:
    const FakeClock& m_clock;
};

class FakeHost final : public SearchPaneHost {
public:
    int diskViewMode() const override { return viewMode; }
    void setSearchedViewMode(int mode) override { searchedModes.push_back(mode); }
    QStringList recentViewFiles() const override { return recent; }

    int viewMode = kViewModeFolder;
    QStringList recent;
    std::vector<int> searchedModes;
};

// A home of its own (the Pictures folder is made there), the state record's
// two folders in it, and alerts answered without a display.
class SearchHome {
public:
    SearchHome()
        : defaultSaveFolder(QString::fromStdString((home.path() / "SaveBox").string()))
        , pictureFolder(QString::fromStdString((home.path() / "Shown").string()))
    {
        std::filesystem::create_directories(home.path() / "SaveBox");
        std::filesystem::create_directories(home.path() / "Shown");
        setenv("HOME", home.path().c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home.path() / ".config").c_str(), 1);
        core::gMFPGlobal.autoSaveDir.fsRef = platform::FileRef::fromPath(defaultSaveFolder);
        core::gMFPGlobal.pictureDir.fsRef = platform::FileRef::fromPath(pictureFolder);
        platform::SetAlertPresenter(alerts);
    }
    ~SearchHome() { platform::SetAlertPresenter(nullptr); }

    orvello::test::TempDir home;
    QString defaultSaveFolder;
    QString pictureFolder;
    std::shared_ptr<platform::ScriptedAlertPresenter> alerts = std::make_shared<platform::ScriptedAlertPresenter>(1);
};

// The pane over the fakes, its progress panel closed when it goes.
struct FakeSearchPane {
    ~FakeSearchPane() { panel.closeProgressSheet(); }

    SearchHome home;
    FakeClock clock;
    FakeLibrary library {clock};
    FakeHost host;
    MFPProgressPanel& panel = MFPProgressPanel::sharedProgressPanel();
    SearchViewMgr manager {host, library, clock, panel};
};

// The paths of "MFPFileSearchedNotification", in order.
class SearchedPaths {
public:
    SearchedPaths()
        : m_observer(platform::NotificationCenter::defaultCenter().addObserver(this,
              QString::fromLatin1(kFileSearchedNotification), nullptr,
              [this](const platform::Notification& n) { paths.append(n.userInfo.value("path").toString()); }))
    {
    }
    ~SearchedPaths() { platform::NotificationCenter::defaultCenter().removeObserver(m_observer); }

    QStringList paths;

private:
    platform::NotificationCenter::ObserverId m_observer;
};

} // namespace browser::test
