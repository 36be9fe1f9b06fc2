#pragma once

#include "browser/sidepane/NodeTreeModel.h"

#include <QObject>
#include <QPersistentModelIndex>
#include <functional>

class QTreeView;

namespace browser {
class SidePaneHost;
}

namespace browser::sidepane {

// What every side-pane tree manager shares: its outline and model, and the
// mark that keeps a selection made for the grid from being handed back to
// the grid as a pick. The date and history trees also hold on to a user's
// pick for a moment, so that the grid's answer to it cannot move it.
class OutlineManager : public QObject {
    Q_OBJECT
public:
    // Runs `call` after `milliseconds` on the main loop.
    using DelayedCall = std::function<void(int milliseconds, std::function<void()> call)>;

    QTreeView* outline() const { return m_outline; }
    NodeTreeModel& model() { return m_model; }
    const NodeTreeModel& model() const { return m_model; }
    bool hasSearchResultRow() const { return m_searchRowWanted; }
    // For tests: the delay of the re-selection after a user's pick.
    void setDelayedCall(DelayedCall delayedCall) { m_delayedCall = std::move(delayedCall); }

protected:
    // The manager makes itself the outline's model owner and selection observer.
    explicit OutlineManager(QTreeView* outline, QObject* parent = nullptr);

    SidePaneHost& host() const;

    // Adds the last top row, which shows the search results; once added it
    // comes back with every new content.
    void addSearchResultRow();
    void appendSearchRowIfWanted();
    // The search-result row, or invalid.
    QModelIndex searchRow() const;
    static bool isSearchRow(const TreeNode* node) { return dynamic_cast<const LabelNode*>(node) != nullptr; }

    QModelIndex selectedIndex() const;
    TreeNode* selectedNode() const;

    // Selects `target` on the grid's behalf; the coming selection change is
    // the program's own when `markOwnChange`. An invalid target selects
    // nothing and leaves the user's next pick forwarded.
    void selectForGrid(const QModelIndex& target, bool markOwnChange);
    // True, once, when the selection change under way was the program's own.
    bool takeOwnChange();

    // While a user's pick is being held, grid requests are dropped.
    bool ignoresGridRequests();
    // Holds the picked row for 0.1 s: it is selected again then.
    void holdUserPick();

    virtual void selectionDidChange() = 0;

    bool m_selectByPicView = false;

private:
    QTreeView* m_outline;
    NodeTreeModel m_model;
    DelayedCall m_delayedCall;
    bool m_prohibitSelection = false;
    bool m_searchRowWanted = false;
};

} // namespace browser::sidepane
