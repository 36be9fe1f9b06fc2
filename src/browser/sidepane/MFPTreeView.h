#pragma once

#include <QTreeView>
#include <QVector>

class QAction;
class QMenu;

namespace browser::sidepane {

// The outline of the folder and history trees, with a context menu whose
// items post the tree commands. Items are told apart by their tags: 32 copy,
// 33 paste, 41 trash, 51 refresh (folder tree), 61 history trash.
class MFPTreeView : public QTreeView {
    Q_OBJECT
public:
    enum MenuTag { Copy = 32, Paste = 33, Trash = 41, Refresh = 51, HistoryTrash = 61 };

    // The menu holds one item per tag, in the order given.
    explicit MFPTreeView(const QVector<int>& menuTags, QWidget* parent = nullptr);

    // Selects the row under `position` (a normal pick), prepares every item
    // for that row and answers the menu.
    QMenu* menuForEvent(const QPoint& position);
    QMenu* menu() const { return m_menu; }
    // Enables and titles an item by its tag for whether a row is selected.
    static void updateMenuItem(QAction* item, bool rowSelected);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QMenu* m_menu;
};

} // namespace browser::sidepane
