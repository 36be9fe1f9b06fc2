#pragma once

#include "browser/sidepane/OutlineManager.h"

#include <QDate>
#include <QVariantList>
#include <QVariantMap>
#include <optional>

namespace platform {
class HistoryManager;
}

namespace browser::sidepane {

// A row of the history tree: the whole node array, a type, a source or a
// date (whose files are not shown).
class HistoryNode : public TreeNode {
public:
    enum Kind { Array, Type, Source, Date };

    // The row of the node array.
    HistoryNode(const QVariantList& nodes, QIcon icon);
    HistoryNode(TreeNode* parent, int row, QVariantMap node, QIcon icon);

    Kind kind() const { return m_kind; }
    const QVariantMap& node() const { return m_node; }
    QString type() const;
    QString source() const;
    QString dateKey() const;
    // The first child whose value under `key` is `value` (for dates: the
    // date its key names), or null.
    HistoryNode* child(const QString& key, const QVariant& value) const;

    int numberOfChildren() override { return int(m_children.size()); }
    TreeNode* childAtIndex(int index) override { return m_children.at(size_t(index)).get(); }
    bool isExpandable() override;
    QString displayName() const override;
    QIcon icon() const override { return m_icon; }

private:
    void addChildren(const QVariantList& nodes);

    Kind m_kind;
    QVariantMap m_node;
    QIcon m_icon;
    std::vector<std::unique_ptr<HistoryNode>> m_children;
};

// The history tree of the browser's side pane, and the access to the history
// for the picture-view manager and the disk controller: it records entries
// and turns the history into the node array the tree and the recent-files
// view show.
class HistoryViewMgr : public OutlineManager {
    Q_OBJECT
public:
    // `history` null: the program's history manager.
    explicit HistoryViewMgr(QTreeView* outline, platform::HistoryManager* history = nullptr, QObject* parent = nullptr);
    static HistoryViewMgr* sharedViewMgr();

    // A new, empty node array.
    void initContent();
    // Loads the history when asked to (or when nothing was loaded yet) and
    // answers its node array for the order (1 newest first).
    std::optional<QVariantList> sortedHistoryContainer(int order, bool reload);
    // Shows a node array; nothing happens without one.
    void setContent(const std::optional<QVariantList>& nodes);
    void addItem(const QString& path, const QString& type, const QString& source);
    // Selects the row for the grid: a type (or the search-result path), a
    // source of the read type, a date; null or invalid parts end the walk.
    void selectItemAtType(const QString& type, const QString& source, const QDate& date);
    // {type[, source][, "date"]} of the selected node row; none otherwise.
    std::optional<QVariantMap> selectedItemInfo() const;
    using OutlineManager::addSearchResultRow;

protected:
    void selectionDidChange() override;

private:
    platform::HistoryManager& history() const;
    HistoryNode* nodeArray() const { return static_cast<HistoryNode*>(model().topAt(0)); }

    platform::HistoryManager* m_history;
    QVariantMap m_container;
    bool m_loaded = false;
    QIcon m_icon;
};

} // namespace browser::sidepane
