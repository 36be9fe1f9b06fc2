#include "browser/BrowserPanes.h"

#include "browser/BrowserController.h"
#include "browser/SidePaneLink.h"
#include "browser/ThumbnailArea.h"
#include "browser/search/SearchPane.h"
#include "browser/search/SearchPaneHost.h"
#include "browser/search/SearchViewMgr.h"
#include "browser/sidepane/FBTabViewController.h"
#include "browser/sidepane/SidePaneHost.h"
#include "uikit/FramedTabView.h"

#include <QPointer>

namespace browser {
namespace {

using sidepane::FBTabViewController;

// What the trees ask of the browser and of the search pane.
class TreesHost final : public SidePaneHost {
public:
    explicit TreesHost(BrowserController& browser)
        : m_browser(browser)
    {
    }
    void changeBrowserTab(int tab) override
    {
        if (ThumbnailArea* area = m_browser.thumbnailArea())
            area->changeBrowserTab(tab);
    }
    int subType() const override { return m_browser.thumbnailArea() ? m_browser.thumbnailArea()->subType() : -1; }
    void changeDirectory(const QString& path) override
    {
        if (ThumbnailArea* area = m_browser.thumbnailArea())
            area->changeDirectory(path);
    }
    void myBoxItemSelected(const QString& year, const QString& month, const QString& day) override
    {
        if (ThumbnailArea* area = m_browser.thumbnailArea())
            area->myBoxItemSelected(year, month, day);
    }
    void memCardItemSelected(const QString& year, const QString& month, const QString& day) override
    {
        if (ThumbnailArea* area = m_browser.thumbnailArea())
            area->memCardItemSelected(year, month, day);
    }
    void historyItemSelected(const QString& type, const QString& source, const QString& date) override
    {
        // An absent level reaches the area as nil, not as an empty string.
        const auto value = [](const QString& text) { return text.isNull() ? QVariant() : QVariant(text); };
        if (ThumbnailArea* area = m_browser.thumbnailArea())
            area->historyItemSelected(value(type), value(source), value(date));
    }
    void saveViewMode(int viewMode) override { m_browser.saveViewMode(viewMode); }
    bool isBrowserWindowVisible() const override { return m_browser.isVisible(); }
    bool isEasySeach() const override
    {
        const SearchViewMgr* search = SearchViewMgr::sharedSeachViewMgr();
        return search && search->isEasySeach();
    }

private:
    BrowserController& m_browser;
};

// What the search pane asks of the browser.
class SearchHost final : public SearchPaneHost {
public:
    explicit SearchHost(BrowserController& browser)
        : m_browser(browser)
    {
    }
    int diskViewMode() const override { return m_browser.diskViewMode(); }
    void setSearchedViewMode(int viewMode) override { m_browser.setSearchedViewMode(viewMode); }

private:
    BrowserController& m_browser;
};

// What the browser asks of the side pane. The strip of tab buttons comes
// with the image list; until then only the tab view answers.
class PaneLink final : public SidePaneLink {
public:
    explicit PaneLink(FBTabViewController& pane)
        : m_pane(&pane)
    {
    }
    void selectTabViewItemAtIndex(int index) override
    {
        if (m_pane)
            m_pane->browserTabView()->selectTabViewItemAtIndex(index);
    }

private:
    QPointer<FBTabViewController> m_pane;
};

// The two hosts live as long as the browser; its window, holding the panes
// that use them, goes first.
class PaneHosts final : public QObject {
public:
    explicit PaneHosts(BrowserController& browser)
        : QObject(&browser)
        , trees(browser)
        , search(browser)
    {
        SidePaneHost::setCurrent(&trees);
    }
    ~PaneHosts() override
    {
        if (&SidePaneHost::current() == &trees)
            SidePaneHost::setCurrent(nullptr);
    }
    TreesHost trees;
    SearchHost search;
};

} // namespace

void InstallBrowserPanes(BrowserController& browser)
{
    auto* hosts = new PaneHosts(browser);
    auto* pane = new FBTabViewController;
    auto* search = new SearchPane(hosts->search);
    pane->setSearchView(search);
    pane->browserTabView()->setSearchViewPreparer([search] { search->setupSearchView(); });
    browser.setSidePane(pane->browserTabView(), std::make_shared<PaneLink>(*pane));
    browser.setSidePaneController(std::unique_ptr<QObject>(pane));
}

} // namespace browser
