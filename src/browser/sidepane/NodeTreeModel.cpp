/*
 * Adapts a forest of TreeNode objects to Qt's item model. Each index carries its node pointer, so
 * the row, parent and data calls go straight to the node and its virtual methods. The model owns
 * the top nodes, and indexes are usable only as long as those nodes live.
 */
#include "browser/sidepane/NodeTreeModel.h"

#include "uikit/Image.h"

#include <QPixmap>

namespace browser::sidepane {

// The icon measures 16 by 16 in logical units: at a scale of 2 it is rendered within 32 by 32
// pixels, and the device pixel ratio of 2 brings it back to 16. A missing image gives an empty
// icon.
QIcon TreeIcon(const QString& imageName)
{
    const uikit::Image image = uikit::Image::named(imageName);
    if (image.isNull())
        return {};
    const qreal scale = uikit::Image::rasterScale();
    QPixmap pixmap = QPixmap::fromImage(
        image.rendered(scale).scaled(QSize(16, 16) * scale, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    pixmap.setDevicePixelRatio(scale);
    return QIcon(pixmap);
}

// The old nodes die inside the reset, so views drop their indexes and persistent indexes become
// invalid.
void NodeTreeModel::setTopNodes(std::vector<std::unique_ptr<TreeNode>> nodes)
{
    beginResetModel();
    m_top = std::move(nodes);
    endResetModel();
}

// The node's own row() must equal topCount() before the call, since indexOf builds indexes from
// it.
void NodeTreeModel::appendTopNode(std::unique_ptr<TreeNode> node)
{
    beginInsertRows({}, topCount(), topCount());
    m_top.push_back(std::move(node));
    endInsertRows();
}

QModelIndex NodeTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    if (column != 0 || row < 0)
        return {};
    TreeNode* node = nullptr;
    if (!parent.isValid()) {
        node = topAt(row);
    } else {
        TreeNode* owner = nodeOf(parent);
        if (row < owner->numberOfChildren())
            node = owner->childAtIndex(row);
    }
    return node ? createIndex(row, 0, node) : QModelIndex();
}

QModelIndex NodeTreeModel::parent(const QModelIndex& child) const
{
    if (!child.isValid())
        return {};
    return indexOf(nodeOf(child)->parentNode());
}

int NodeTreeModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return topCount();
    TreeNode* node = nodeOf(parent);
    // A node that is not expandable reports no rows even if it has children, in agreement with
    // hasChildren.
    return node->isExpandable() ? node->numberOfChildren() : 0;
}

int NodeTreeModel::columnCount(const QModelIndex&) const
{
    return 1;
}

bool NodeTreeModel::hasChildren(const QModelIndex& parent) const
{
    return parent.isValid() ? nodeOf(parent)->isExpandable() : topCount() > 0;
}

QVariant NodeTreeModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const TreeNode* node = nodeOf(index);
    if (role == Qt::DisplayRole)
        return node->displayName();
    if (role == Qt::DecorationRole)
        return node->icon();
    return {};
}

} // namespace browser::sidepane
