#pragma once

#include "browser/sidepane/TreeNode.h"

#include <QAbstractItemModel>
#include <memory>
#include <vector>

namespace browser::sidepane {

// A one-column outline model over a list of top-level nodes. Content is
// replaced as a whole (setTopNodes), which resets the model.
class NodeTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    using QAbstractItemModel::QAbstractItemModel;

    void setTopNodes(std::vector<std::unique_ptr<TreeNode>> nodes);
    // Adds a last top-level row; the other rows keep their state.
    void appendTopNode(std::unique_ptr<TreeNode> node);
    int topCount() const { return int(m_top.size()); }
    TreeNode* topAt(int row) const { return row >= 0 && row < topCount() ? m_top[size_t(row)].get() : nullptr; }

    static TreeNode* nodeOf(const QModelIndex& index) { return static_cast<TreeNode*>(index.internalPointer()); }
    QModelIndex indexOf(TreeNode* node) const { return node ? createIndex(node->row(), 0, node) : QModelIndex(); }

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    std::vector<std::unique_ptr<TreeNode>> m_top;
};

} // namespace browser::sidepane
