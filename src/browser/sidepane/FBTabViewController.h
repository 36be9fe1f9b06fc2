#pragma once

#include "uikit/FramedTabView.h"

#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <memory>
#include <optional>

class QTreeView;
class QWidget;

namespace browser::sidepane {

class FileListViewMgr;
class HistoryViewMgr;
class MFPTreeView;
class MyBoxViewMgr;
class RetrievingView;

// What a side-pane tab stands for: the thumbnail area's browser tab and the
// view mode the browser stores (none where the tab has none).
struct SidePaneTab {
    std::optional<int> browserTab;
    std::optional<int> viewMode;
};
SidePaneTab SidePaneTabAt(int tab);

// The browser's side pane in its disk view modes: four tabs (folder by date,
// folder tree, history, search). A tab change becomes a browser tab of the
// thumbnail area and a stored view mode; a picture selected in the grid is
// routed back to its tree; after a search the trees show their search-result
// rows; a notice covers the folder-by-date tree while its dates are gathered.
class FBTabViewController : public QObject {
    Q_OBJECT
public:
    explicit FBTabViewController(QObject* parent = nullptr);
    ~FBTabViewController() override;
    // The side pane in use, or null before it exists.
    static FBTabViewController* sharedFBTabViewController();

    uikit::FramedTabView* browserTabView() const { return m_tabView; }
    QTreeView* myBoxOutlineView() const { return m_myBoxOutline; }
    MFPTreeView* fileLlistOutlineView() const { return m_fileListOutline; }
    MFPTreeView* historyOutlineView() const { return m_historyOutline; }
    MyBoxViewMgr& myBoxViewMgr() const { return *m_myBox; }
    FileListViewMgr& fileListViewMgr() const { return *m_fileList; }
    HistoryViewMgr& historyViewMgr() const { return *m_history; }
    RetrievingView* retrievingView() const { return m_retrievingView; }

    // The search pane's view becomes tab 3.
    void setSearchView(QWidget* view);
    void setIsLaunchedByPushScanModule(bool launched) { m_isLaunchedByPushScanModule = launched; }
    // A search has produced results: the trees show their rows at the next
    // tab change, or at once after an easy search.
    void setNeedsDisplaySearchResult();
    // Routes the grid's selected picture to the history or the date tree.
    void selectThumbnailItem(const QVariantMap& info);
    void showRetrievingView();
    void hideRetrievingView();

    void tabViewDidSelectTabViewItem(int tab);

private:
    bool eventFilter(QObject* watched, QEvent* event) override;

    QPointer<uikit::FramedTabView> m_tabView; // the browser window owns it once it holds it
    QWidget* m_myBoxTab;
    QTreeView* m_myBoxOutline;
    MFPTreeView* m_fileListOutline;
    MFPTreeView* m_historyOutline;
    RetrievingView* m_retrievingView;
    QWidget* m_searchPlaceholder = nullptr; // until the search pane's view comes
    std::unique_ptr<MyBoxViewMgr> m_myBox;
    std::unique_ptr<FileListViewMgr> m_fileList;
    std::unique_ptr<HistoryViewMgr> m_history;
    bool m_isLaunchedByPushScanModule = false;
    bool m_needsDisplaySearchResult = false;
};

} // namespace browser::sidepane
