/*
 * Builds the grid's context menu from the model's tag list and later refreshes it. An action
 * carries just its tag; the model decides from that tag whether it is enabled and which title it
 * gets, so the actions have no text until the update has run.
 */
#include "pictureview/PicGridMenu.h"

#include "platform/foundation/StringTable.h"
#include "platform/foundation/Workspace.h"

#include <QMenu>

namespace pictureview {

QMenu* mMakeGridMenu(QWidget* parent)
{
    auto* menu = new QMenu(parent);
    std::int32_t group = -1;
    for (const std::int32_t tag : PicGridModel::kMenuTags) {
        // The tens digit is the group: 11 to 21 gets a separator, 21 to 22 does not. The start
        // value -1 keeps one from leading the menu.
        if (group != -1 && tag / 10 != group)
            menu->addSeparator();
        group = tag / 10;
        menu->addAction(QString())->setData(tag);
    }
    return menu;
}

void mUpdateGridMenu(QMenu& menu, const PicGridModel& model, const PicGridModel::MenuFlags& flags)
{
    // Read once, so that one refresh judges its items by the same clipboard.
    const std::optional<QString> clipboard = platform::ClipboardItemPath();
    for (QAction* action : menu.actions()) {
        if (action->isSeparator())
            continue;
        const auto state =
            model.updateMenuItem(action->data().toInt(), flags.hasItems, flags.hasTarget, flags.hasSelected, clipboard);
        if (!state)
            continue;
        action->setEnabled(state->enabled);
        action->setText(platform::LocalizedString(state->titleKey));
    }
}

} // namespace pictureview
