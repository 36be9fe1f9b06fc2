/*
 * Assembles the search logic and its widgets into one pane, with the view filling it.
 */
#include "browser/search/SearchPane.h"

#include "browser/search/MFPProgressPanel.h"
#include "browser/search/SearchPaneView.h"

#include <QVBoxLayout>

namespace browser {

SearchPane::SearchPane(SearchPaneHost& host, QWidget* parent)
    : QWidget(parent)
    , m_manager(host, m_library, m_clock, MFPProgressPanel::sharedProgressPanel())
{
    m_view = new SearchPaneView(m_manager, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
}

SearchPane::~SearchPane()
{
    // QWidget deletes its children after the members are gone, but the view's destructor still
    // calls m_manager.
    delete m_view; // before the manager it talks to
    m_view = nullptr;
}

void SearchPane::setupSearchView()
{
    m_manager.setupSearchView();
}

} // namespace browser
