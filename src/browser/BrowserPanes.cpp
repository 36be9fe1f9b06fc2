/*
 * Builds the side pane, the search pane and the memory-card page and wires them to the browser.
 * Calls run both ways through small adapters: the trees and the search pane reach the controller
 * through hosts that forward to it, and the controller reaches the tab strip and the tab view
 * through a link that holds them weakly. InstallBrowserPanes makes the hosts first, since the
 * search pane takes one by reference, and gives the browser ownership of the pane's controller as
 * its last step.
 */
#include "browser/BrowserPanes.h"

#include "browser/BrowserController.h"
#include "browser/SidePaneLink.h"
#include "browser/ThumbnailArea.h"
#include "browser/imagelist/MFPFileBrowserTabButton.h"
#include "browser/search/SearchPane.h"
#include "browser/search/SearchPaneHost.h"
#include "browser/search/SearchViewMgr.h"
#include "browser/sidepane/DateTreeViewMgr.h"
#include "browser/sidepane/FBTabViewController.h"
#include "browser/sidepane/SidePaneHost.h"
#include "pictureview/mfpPicViewManage.h"
#include "uikit/FramedTabView.h"

#include <QPointer>
#include <QTreeView>
#include <QVBoxLayout>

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
        // The area is asked for at each call and not kept, so a choice made in a tree while there
        // is no area is dropped.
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
        // A null string becomes an invalid QVariant, a string that is empty but not null stays a
        // valid one. With only the type given, the area receives one string followed by two
        // invalid values.
        if (ThumbnailArea* area = m_browser.thumbnailArea())
            area->historyItemSelected(value(type), value(source), value(date));
    }
    void saveViewMode(int viewMode) override { m_browser.saveViewMode(viewMode); }
    bool isBrowserWindowVisible() const override { return m_browser.isVisible(); }
    bool isEasySeach() const override
    {
        // The search manager is looked up at each call; having none counts as no easy search.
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
    QStringList recentViewFiles() const override { return pictureview::mfpPicViewManage::shared().recentViewFiles(); }

private:
    BrowserController& m_browser;
};

// What the browser asks of the side pane: its strip of tab buttons and its tab view.
class PaneLink final : public SidePaneLink {
public:
    PaneLink(FBTabViewController& pane, MFPFileBrowserTabButton& strip)
        : m_pane(&pane)
        , m_strip(&strip)
    {
    }
    void initTabBtn() override
    {
        if (m_strip)
            m_strip->initTabBtn();
    }
    void setBtnTitleAndTipAtIndex(const QString& title, const QString& tip, int index) override
    {
        if (m_strip)
            m_strip->setBtnTitleAndTipAtIndex(title, tip, index);
    }
    void selectTabButton(int index) override
    {
        if (m_strip)
            m_strip->selectTabButton(index);
    }
    void checkTabSelect() override
    {
        if (m_strip)
            m_strip->checkTabSelect();
    }
    void setEnabledSearchResult() override
    {
        if (m_strip)
            m_strip->setEnabledSearchResult();
    }
    void selectTabViewItemAtIndex(int index) override
    {
        if (m_pane)
            m_pane->browserTabView()->selectTabViewItemAtIndex(index);
    }

private:
    // QPointers turn null when their widget is destroyed. The link is shared with the browser and
    // may outlast both, and its calls then do nothing.
    QPointer<FBTabViewController> m_pane;
    QPointer<MFPFileBrowserTabButton> m_strip;
};

// The two hosts live as long as the browser; its window, holding the panes
// that use them, goes first.
class PaneHosts final : public QObject {
public:
    // The QObject parent owns the hosts, so they are deleted by the browser's QObject base, after
    // the browser's own members are gone. Their destructors must therefore not call into the
    // browser.
    explicit PaneHosts(BrowserController& browser)
        : QObject(&browser)
        , trees(browser)
        , search(browser)
    {
        SidePaneHost::setCurrent(&trees);
    }
    ~PaneHosts() override
    {
        // Withdraws only its own registration; if another host has been made current since, that
        // one stays.
        if (&SidePaneHost::current() == &trees)
            SidePaneHost::setCurrent(nullptr);
    }
    TreesHost trees;
    SearchHost search;
};

} // namespace

void InstallBrowserPanes(BrowserController& browser)
{
    // Needs no delete here, as the browser becomes its parent. It must come before the search
    // pane, which keeps working through hosts->search.
    auto* hosts = new PaneHosts(browser);
    auto* pane = new FBTabViewController;
    auto* search = new SearchPane(hosts->search);
    pane->setSearchView(search);
    pane->browserTabView()->setSearchViewPreparer([search] { search->setupSearchView(); });
    // The side pane: the strip of its four tab buttons above its tab view.
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* strip = new MFPFileBrowserTabButton(column);
    strip->setTabView(pane->browserTabView());
    // The strip belongs to the window's widgets, while the pane's controller is deleted before
    // them, so the capture is weak and a late notice is ignored.
    strip->setSearchResultNotifier([pane = QPointer<FBTabViewController>(pane)] {
        if (pane)
            pane->setNeedsDisplaySearchResult();
    });
    layout->addWidget(strip);
    // The stretch of 1 gives the tab view the height the strip leaves over.
    layout->addWidget(pane->browserTabView(), 1);
    browser.setSidePane(column, std::make_shared<PaneLink>(*pane, *strip));
    // Runs once the strip has its tab view and its notifier and the browser has its link to it.
    strip->initTabBtn();
    // The memory-card mode's page: the card's date tree. Its manager goes
    // with the side pane's controller, before the window holding its views.
    QWidget* cardPage = browser.memCardView();
    auto* cardLayout = new QVBoxLayout(cardPage);
    cardLayout->setContentsMargins(0, 0, 0, 0);
    auto* cardOutline = new QTreeView;
    cardLayout->addWidget(cardOutline);
    new sidepane::MemCardViewMgr(cardPage, cardOutline, pane);
    // From here the browser owns the pane. Deleting it through the QObject pointer is complete
    // because that destructor is virtual.
    browser.setSidePaneController(std::unique_ptr<QObject>(pane));
}

} // namespace browser
