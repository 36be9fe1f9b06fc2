#pragma once

#include "browser/search/SearchLibrary.h"
#include "browser/search/SearchViewMgr.h"

#include <QWidget>

namespace browser {

class SearchPaneHost;
class SearchPaneView;

// The search pane as the side pane's search tab holds it: its logic over
// libseekora and Qt's timers, and its widgets. The side pane prepares it
// before showing the tab: setSearchViewPreparer([pane] { pane->setupSearchView(); }).
class SearchPane : public QWidget {
    Q_OBJECT
public:
    explicit SearchPane(SearchPaneHost& host, QWidget* parent = nullptr);
    ~SearchPane() override;

    void setupSearchView();
    SearchViewMgr& manager() { return m_manager; }
    SearchPaneView* view() const { return m_view; }

private:
    SeekoraSearchLibrary m_library;
    QtSearchClock m_clock;
    SearchViewMgr m_manager;
    SearchPaneView* m_view = nullptr;
};

} // namespace browser
