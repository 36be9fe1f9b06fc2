/*
 * Binds an outline to its model and sorts out who caused a selection change. Two flags do this:
 * m_selectByPicView marks the next change as the program's own, and m_prohibitSelection drops grid
 * requests while a pick is held. Derived managers call holdUserPick and takeOwnChange from
 * selectionDidChange, and ask ignoresGridRequests before they select anything for the grid.
 */
#include "browser/sidepane/OutlineManager.h"

#include "browser/sidepane/SidePaneHost.h"
#include "platform/foundation/StringTable.h"

#include <QItemSelectionModel>
#include <QTimer>
#include <QTreeView>

namespace browser::sidepane {

OutlineManager::OutlineManager(QTreeView* outline, QObject* parent)
    : QObject(parent)
    , m_outline(outline)
    , m_model(this)
{
    // With `this` as the timer's context, a pending call is dropped when the manager is destroyed.
    m_delayedCall = [this](int milliseconds, std::function<void()> call) {
        QTimer::singleShot(milliseconds, this, std::move(call));
    };
    // The model must be set before the connection below, because setModel gives the view a new
    // selection model.
    m_outline->setModel(&m_model);
    m_outline->setHeaderHidden(true);
    m_outline->setSelectionMode(QAbstractItemView::SingleSelection);
    m_outline->setSelectionBehavior(QAbstractItemView::SelectRows);
    connect(
        m_outline->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { selectionDidChange(); });
}

SidePaneHost& OutlineManager::host() const
{
    return SidePaneHost::current();
}

// The flag outlives content changes and also keeps a second call from adding another row.
void OutlineManager::addSearchResultRow()
{
    if (m_searchRowWanted)
        return;
    m_searchRowWanted = true;
    appendSearchRowIfWanted();
}

void OutlineManager::appendSearchRowIfWanted()
{
    if (m_searchRowWanted)
        m_model.appendTopNode(std::make_unique<LabelNode>(m_model.topCount(),
            platform::LocalizedString(QStringLiteral("IDS_SUB_MSG_30")), TreeIcon(QStringLiteral("TreeIconSearch"))));
}

QModelIndex OutlineManager::searchRow() const
{
    TreeNode* last = m_model.topAt(m_model.topCount() - 1);
    return isSearchRow(last) ? m_model.indexOf(last) : QModelIndex();
}

QModelIndex OutlineManager::selectedIndex() const
{
    const QModelIndexList rows = m_outline->selectionModel()->selectedRows();
    return rows.isEmpty() ? QModelIndex() : rows.front();
}

TreeNode* OutlineManager::selectedNode() const
{
    const QModelIndex index = selectedIndex();
    return index.isValid() ? NodeTreeModel::nodeOf(index) : nullptr;
}

void OutlineManager::selectForGrid(const QModelIndex& target, bool markOwnChange)
{
    m_selectByPicView = markOwnChange;
    if (!target.isValid() || target == selectedIndex()) {
        // No selection change follows, so nothing would clear the mark.
        m_selectByPicView = false;
        if (!target.isValid())
            return;
    }
    // This also runs for a row already selected, so that it is made current and scrolled into
    // view.
    m_outline->selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect);
    m_outline->scrollTo(target);
}

bool OutlineManager::takeOwnChange()
{
    if (!m_selectByPicView)
        return false;
    m_selectByPicView = false;
    return true;
}

bool OutlineManager::ignoresGridRequests()
{
    if (!m_prohibitSelection)
        return false;
    // A dropped request must not leave a mark behind that would swallow the user's next pick.
    m_selectByPicView = false;
    return true;
}

// Does nothing while the outline is hidden, when no row is selected or when a hold is already
// running, so holds do not overlap or extend each other.
void OutlineManager::holdUserPick()
{
    const QModelIndex picked = selectedIndex();
    if (!m_outline->isVisible() || !picked.isValid() || m_prohibitSelection)
        return;
    m_prohibitSelection = true;
    // The persistent index turns invalid if the content is replaced within the 100 ms; then the
    // hold merely ends. The row is selected again before the flag falls, so a selection change
    // caused by that finds the hold still on and starts no new one.
    m_delayedCall(100, [this, row = QPersistentModelIndex(picked)] {
        if (row.isValid())
            m_outline->selectionModel()->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect);
        m_prohibitSelection = false;
    });
}

} // namespace browser::sidepane
