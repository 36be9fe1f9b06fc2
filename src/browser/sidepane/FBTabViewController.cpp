/*
 * Builds a pane of four pages, gives three of them a tree manager each, and turns page changes
 * into calls on the SidePaneHost. A change arrives through currentChanged, is looked up in
 * SidePaneTabAt and ends as a browser tab and a stored view mode, unless a pending search result
 * takes over. Grid selections go the other way, through selectThumbnailItem to the history or date
 * manager. The order in which the constructor adds the pages must match the numbers in
 * SidePaneTabAt.
 */
#include "browser/sidepane/FBTabViewController.h"

#include "browser/sidepane/DateTreeViewMgr.h"
#include "browser/sidepane/FileListViewMgr.h"
#include "browser/sidepane/HistoryViewMgr.h"
#include "browser/sidepane/MFPTreeView.h"
#include "browser/sidepane/RetrievingView.h"
#include "browser/sidepane/SidePaneHost.h"
#include "browser/sidepane/SidePaneNames.h"
#include "pictureview/HistoryKeys.h"
#include "platform/foundation/StringTable.h"
#include "uikit/FramedTabView.h"

#include <QEvent>
#include <QPointer>
#include <QTreeView>
#include <QVBoxLayout>
#include <utility>

namespace browser::sidepane {

namespace {

FBTabViewController* g_shared = nullptr;

} // namespace

// Tab 1, for example, gives browser tab 1 and view mode 5. An index outside 0 to 3, such as the -1
// of an empty stack, gives two empty values, so the caller changes nothing.
SidePaneTab SidePaneTabAt(int tab)
{
    switch (tab) {
    case 0: return {0, 4};
    case 1: return {1, 5};
    case 2: return {2, 6};
    case 3: return {std::nullopt, 7};
    default: return {};
    }
}

FBTabViewController::FBTabViewController(QObject* parent)
    : QObject(parent)
    , m_tabView(new uikit::FramedTabView)
    , m_myBoxTab(new QWidget)
    , m_myBoxOutline(new QTreeView(m_myBoxTab))
    , m_fileListOutline(
          new MFPTreeView({MFPTreeView::Copy, MFPTreeView::Paste, MFPTreeView::Trash, MFPTreeView::Refresh}))
    , m_historyOutline(new MFPTreeView({MFPTreeView::HistoryTrash}))
{
    auto* layout = new QVBoxLayout(m_myBoxTab);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_myBoxOutline);
    m_retrievingView = new RetrievingView(platform::LocalizedString(QStringLiteral("IDS_SUBDATE_MSG_4")), m_myBoxTab);

    // The first page added to a QStackedWidget becomes current and emits currentChanged, so the
    // signal is connected further down, once the managers its slot uses exist.
    m_tabView->addTabViewItem(m_myBoxTab, {});
    m_tabView->addTabViewItem(m_fileListOutline, {});
    m_tabView->addTabViewItem(m_historyOutline, {});
    m_searchPlaceholder = new QWidget;
    m_tabView->addTabViewItem(m_searchPlaceholder, {});

    m_myBox = std::make_unique<MyBoxViewMgr>(m_myBoxOutline);
    m_fileList = std::make_unique<FileListViewMgr>(m_fileListOutline);
    m_history = std::make_unique<HistoryViewMgr>(m_historyOutline);
    m_myBoxOutline->installEventFilter(this);
    connect(m_tabView, &QStackedWidget::currentChanged, this, &FBTabViewController::tabViewDidSelectTabViewItem);
    g_shared = this;
}

FBTabViewController::~FBTabViewController()
{
    if (g_shared == this)
        g_shared = nullptr;
    // The slot uses the managers, so page changes during teardown must not reach it once they are
    // reset. The pointer is already null if the pane was deleted with its window.
    if (m_tabView)
        disconnect(m_tabView, nullptr, this, nullptr);
    m_myBox.reset();
    m_fileList.reset();
    m_history.reset();
    // The browser window owns the pane once it holds it.
    if (m_tabView && !m_tabView->parent())
        delete m_tabView;
}

FBTabViewController* FBTabViewController::sharedFBTabViewController()
{
    return g_shared;
}

void FBTabViewController::setSearchView(QWidget* view)
{
    m_tabView->setView(3, view);
    delete std::exchange(m_searchPlaceholder, nullptr);
}

void FBTabViewController::tabViewDidSelectTabViewItem(int tab)
{
    SidePaneHost& host = SidePaneHost::current();
    // Leaving here keeps m_needsDisplaySearchResult set, so a search result that comes while the
    // window is hidden waits for a later tab change.
    if (!m_isLaunchedByPushScanModule && !host.isBrowserWindowVisible())
        return;
    const SidePaneTab target = SidePaneTabAt(tab);
    if (m_needsDisplaySearchResult) {
        m_myBox->addSearchResultRow();
        m_fileList->addSearchResultRow();
        m_history->addSearchResultRow();
        const bool easySearch = host.isEasySeach();
        if (easySearch) {
            switch (tab) {
            case 0: m_myBox->selectItemAtDate(kSearchResultPath, {}, {}); break;
            case 1: m_fileList->selectPath(kSearchResultPath); break;
            case 2: m_history->selectItemAtType(kSearchResultPath, {}, {}); break;
            default: break;
            }
        }
        m_needsDisplaySearchResult = false;
        // In the folder tree, selecting the search row already moves the host to browser tab 3;
        // going on would move it back to tab 1.
        if (easySearch)
            return;
    }
    if (target.browserTab)
        host.changeBrowserTab(*target.browserTab);
    if (target.viewMode)
        host.saveViewMode(*target.viewMode);
}

void FBTabViewController::setNeedsDisplaySearchResult()
{
    m_needsDisplaySearchResult = true;
    // The current tab stays the same here, so no currentChanged would come and the slot is called
    // directly.
    if (SidePaneHost::current().isEasySeach())
        tabViewDidSelectTabViewItem(m_tabView->indexOfSelectedTabViewItem());
}

// A type entry wins over a year. Missing entries become null strings, so a year of "2024" alone
// asks for that year's row; with neither entry nothing is selected.
void FBTabViewController::selectThumbnailItem(const QVariantMap& info)
{
    namespace keys = pictureview::history;
    const auto text = [&info](const QString& key) {
        const QVariant value = info.value(key);
        return value.isValid() ? value.toString() : QString();
    };
    if (info.value(keys::kTypeKey).isValid())
        m_history->selectItemAtType(
            text(keys::kTypeKey), text(keys::kSourceKey), info.value(QStringLiteral("date")).toDate());
    else if (info.value(QStringLiteral("year")).isValid())
        m_myBox->selectItemAtDate(
            text(QStringLiteral("year")), text(QStringLiteral("month")), text(QStringLiteral("day")));
}

void FBTabViewController::showRetrievingView()
{
    if (SidePaneHost::current().subType() == 0)
        m_retrievingView->showOver(m_myBoxOutline->geometry());
}

void FBTabViewController::hideRetrievingView()
{
    if (SidePaneHost::current().subType() == 0)
        m_retrievingView->hideNotice();
}

bool FBTabViewController::eventFilter(QObject* watched, QEvent* event)
{
    // geometry() already holds the new frame when these events arrive, and the event still goes on
    // to the outline.
    if (watched == m_myBoxOutline && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        m_retrievingView->coverFrame(m_myBoxOutline->geometry());
    return QObject::eventFilter(watched, event);
}

} // namespace browser::sidepane
