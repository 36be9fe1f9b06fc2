/*
 * An outline view whose context menu posts notifications instead of acting itself. Each menu item
 * carries a tag, and CommandOf maps the tag to a title and a notification both when the item is
 * refreshed and when it is triggered. Before the menu pops up, menuForEvent settles the selection
 * and then brings every item up to date with it.
 */
#include "browser/sidepane/MFPTreeView.h"

#include "browser/sidepane/SidePaneNames.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/StringTable.h"
#include "platform/foundation/Workspace.h"

#include <QContextMenuEvent>
#include <QFileInfo>
#include <QMenu>

namespace browser::sidepane {

namespace {

struct MenuCommand {
    int tag;
    const char* titleKey; // none: the item keeps its title
    QString notification;
};

// The table is static, so the returned pointer stays valid; an unknown tag gives null, and callers
// then do nothing. Both trash tags share a title but post different notifications.
const MenuCommand* CommandOf(int tag)
{
    static const MenuCommand commands[] = {
        {MFPTreeView::Copy, "IDS_POP_MENU_MSG4", kFileTreeCopyNotification},
        {MFPTreeView::Paste, "IDS_POP_MENU_MSG3", kFileTreePasteNotification},
        {MFPTreeView::Trash, "IDS_POP_MENU_MSG5", kFileTreeTrashNotification},
        {MFPTreeView::Refresh, "IDS_POP_MENU_MSG7", kTreeRefreshNotification},
        {MFPTreeView::HistoryTrash, "IDS_POP_MENU_MSG5", kHistoryTreeTrashNotification},
    };
    for (const MenuCommand& command : commands)
        if (command.tag == tag)
            return &command;
    return nullptr;
}

// False when the clipboard has no path, or when the path is a file or no longer exists.
bool ClipboardHoldsFolder()
{
    const std::optional<QString> path = platform::ClipboardItemPath();
    return path && QFileInfo(*path).isDir();
}

} // namespace

MFPTreeView::MFPTreeView(const QVector<int>& menuTags, QWidget* parent)
    : QTreeView(parent)
    , m_menu(new QMenu(this))
{
    for (int tag : menuTags) {
        QAction* item = m_menu->addAction(QString());
        item->setData(tag);
        connect(item, &QAction::triggered, this, [tag] {
            if (const MenuCommand* command = CommandOf(tag))
                platform::NotificationCenter::defaultCenter().post(command->notification);
        });
        // Until the first right click the items are prepared as if no row were selected, which
        // leaves only Refresh enabled among the known tags.
        updateMenuItem(item, false);
    }
}

void MFPTreeView::updateMenuItem(QAction* item, bool rowSelected)
{
    const MenuCommand* command = CommandOf(item->data().toInt());
    if (!command)
        return;
    switch (command->tag) {
    // The clipboard is examined again on each update, because its content can change between two
    // openings of the menu.
    case Paste: item->setEnabled(rowSelected && ClipboardHoldsFolder()); break;
    case Refresh: item->setEnabled(true); break;
    default: item->setEnabled(rowSelected); break;
    }
    item->setText(platform::LocalizedString(QLatin1String(command->titleKey)));
}

QMenu* MFPTreeView::menuForEvent(const QPoint& position)
{
    const QModelIndex row = indexAt(position);
    // A click beside the rows keeps the present selection, so the commands then apply to the row
    // selected earlier. The selection must change before hasSelection is read, or the items would
    // be prepared for the old state.
    if (row.isValid())
        selectionModel()->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect);
    const bool rowSelected = selectionModel()->hasSelection();
    for (QAction* item : m_menu->actions())
        updateMenuItem(item, rowSelected);
    return m_menu;
}

void MFPTreeView::contextMenuEvent(QContextMenuEvent* event)
{
    menuForEvent(event->pos())->popup(event->globalPos());
}

} // namespace browser::sidepane
