// search_pane_bench pane|library KEYWORD FOLDER: one easy search over FOLDER,
// either through the search pane (record, progress panel, one notification per
// result) or with the same request handed to the library alone. Prints the
// results and the milliseconds from the request to the last result and to the
// finished call; the pane also prints when it is idle again.
#include "browser/search/MFPProgressPanel.h"
#include "browser/search/MFPSearchTextField.h"
#include "browser/search/SearchLibrary.h"
#include "browser/search/SearchNotifications.h"
#include "browser/search/SearchPaneHost.h"
#include "browser/search/SearchRecord.h"
#include "browser/search/SearchViewMgr.h"
#include "core/settings/MFPGlobal.h"
#include "platform/foundation/NotificationCenter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

QElapsedTimer g_clock;
int g_results = 0;
qint64 g_lastResult = 0;
qint64 g_finished = 0;

int CollectAlone(const char* path, SEARCH_STATUS status)
{
    if (status == SearchStatusFound && path) {
        ++g_results;
        g_lastResult = g_clock.nsecsElapsed();
        return 0;
    }
    g_finished = g_clock.nsecsElapsed();
    QCoreApplication::quit();
    return 0;
}

// The folder mode shows FOLDER; the search in it knows no history.
class FolderModeHost final : public browser::SearchPaneHost {
public:
    int diskViewMode() const override { return browser::kViewModeFolder; }
    void setSearchedViewMode(int) override { }
    QStringList recentViewFiles() const override { return {}; }
};

void report(qint64 idle)
{
    std::printf("results %d last_result_ms %.2f finished_ms %.2f idle_ms %.2f\n", g_results, g_lastResult / 1e6,
        g_finished / 1e6, idle / 1e6);
}

int runAlone(const char* keyword, const char* folder)
{
    core::gMFPGlobal.pictureDir.fsRef = platform::FileRef::fromPath(QString::fromLocal8Bit(folder));
    browser::SearchRecord record(CollectAlone);
    record.fillForEasySearch(QString::fromUtf8(keyword), browser::kViewModeFolder,
        browser::SearchPlaces {{}, QString::fromLocal8Bit(folder), {}, {}});
    g_clock.start();
    SS_SearchStart(record.request());
    const int status = QCoreApplication::exec();
    report(0);
    return status;
}

int runPane(const char* keyword, const char* folder)
{
    core::gMFPGlobal.pictureDir.fsRef = platform::FileRef::fromPath(QString::fromLocal8Bit(folder));
    FolderModeHost host;
    browser::SeekoraSearchLibrary library;
    browser::QtSearchClock clock;
    browser::SearchViewMgr pane(host, library, clock, browser::MFPProgressPanel::sharedProgressPanel());
    platform::NotificationCenter::defaultCenter().addObserver(
        nullptr, QString::fromLatin1(browser::kFileSearchedNotification), nullptr, [](const platform::Notification&) {
            ++g_results;
            g_lastResult = g_clock.nsecsElapsed();
        });
    browser::MFPSearchTextField field;
    field.setText(QString::fromUtf8(keyword));
    qint64 idle = 0;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!g_finished && !browser::MFPProgressPanel::sharedProgressPanel().isProgressSheetOpen())
            g_finished = g_clock.nsecsElapsed();
        if (!pane.isSearching()) {
            idle = g_clock.nsecsElapsed();
            QCoreApplication::quit();
        }
    });
    g_clock.start();
    pane.easySearchAction(&field);
    watch.start(1);
    const int status = QCoreApplication::exec();
    report(idle);
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4 || (std::strcmp(argv[1], "pane") != 0 && std::strcmp(argv[1], "library") != 0)) {
        std::fprintf(stderr, "usage: %s pane|library KEYWORD FOLDER\n", argv[0]);
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    return std::strcmp(argv[1], "pane") == 0 ? runPane(argv[2], argv[3]) : runAlone(argv[2], argv[3]);
}
