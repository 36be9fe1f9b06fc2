#pragma once

#include <QIcon>
#include <QString>

namespace browser::sidepane {

// One row of a side-pane tree. A node knows its parent and its row there;
// its children may be read on first request.
class TreeNode {
public:
    TreeNode(TreeNode* parent, int row)
        : m_parent(parent)
        , m_row(row)
    {
    }
    virtual ~TreeNode() = default;
    TreeNode(const TreeNode&) = delete;
    TreeNode& operator=(const TreeNode&) = delete;

    TreeNode* parentNode() const { return m_parent; }
    int row() const { return m_row; }

    virtual int numberOfChildren() = 0;
    virtual TreeNode* childAtIndex(int index) = 0;
    virtual bool isExpandable() { return numberOfChildren() > 0; }
    virtual QString displayName() const = 0;
    virtual QIcon icon() const = 0;

private:
    TreeNode* m_parent;
    int m_row;
};

// A row that only shows a text and an icon, such as the search-result row.
class LabelNode : public TreeNode {
public:
    LabelNode(int row, QString label, QIcon icon)
        : TreeNode(nullptr, row)
        , m_label(std::move(label))
        , m_icon(std::move(icon))
    {
    }
    int numberOfChildren() override { return 0; }
    TreeNode* childAtIndex(int) override { return nullptr; }
    QString displayName() const override { return m_label; }
    QIcon icon() const override { return m_icon; }

private:
    QString m_label;
    QIcon m_icon;
};

// A 16 × 16 icon from one of the program's named pictures.
QIcon TreeIcon(const QString& imageName);

} // namespace browser::sidepane
