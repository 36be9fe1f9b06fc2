/*
 * Carries the context menu from the right click to the action. menuForEvent selects the picture
 * under the mouse and stores its path and the event, updateMenuItem turns the resulting flags into
 * item states, and menuButtonAction acts on what was stored. Paste and trash end by asking the
 * neighbours to flush the cache when they succeed, and beep when they fail.
 */
#include "pictureview/PicGridModel.h"

#include "core/settings/MFPGlobal.h"
#include "pictureview/PicGridNeighbours.h"
#include "platform/foundation/Workspace.h"

#include <QFileInfo>

namespace pictureview {

using platform::PicData;

PicGridModel::MenuFlags PicGridModel::menuForEvent(const GridMouseEvent& event)
{
    MenuFlags flags;
    m_menuEvent.reset();
    std::int32_t count = 0;
    PicData* records = mGetPicDataH(&count);
    if (m_listora) {
        flags.hasItems = m_listora->numOfItems() != 0;
        std::int32_t kind = kClickNothing;
        const std::int32_t index = mGetClickInfo(event.point, &kind, nullptr);
        mClearAllSelection();
        // A picture whose thumbState is not 3 is no target: the menu then opens with nothing
        // selected, as the old selection was cleared above.
        if (index >= 0 && kind != kClickNothing && records[index].thumbState == 3) {
            PicData& record = records[index];
            record.selected = 1;
            flags.hasSelected = record.checked;
            // The test is for a null path, so a path that is set but empty is kept and does not
            // fall back to altFileSpec.
            m_menuTargetPath = record.pathNSStr.isNull() ? record.altFileSpec.qpath() : record.pathNSStr;
            flags.hasTarget = true;
        }
        display();
    }
    GridMouseEvent stored = event;
    // The mark tells the stored event from a real press when menuButtonAction passes it to
    // mouseDown.
    stored.fromMenu = true;
    m_menuEvent = stored;
    return flags;
}

std::optional<PicGridModel::MenuItemState> PicGridModel::updateMenuItem(std::int32_t tag, bool /*hasItems*/,
    bool hasTarget, bool hasSelected, const std::optional<QString>& clipboardPath) const
{
    switch (tag) {
    case 11: return MenuItemState {hasTarget, QStringLiteral("IDS_POP_MENU_MSG1")};
    // Tags 21 and 22 are two halves of one toggle: with a target, exactly one of them is enabled.
    // hasSelected decides which, and menuForEvent fills it from the record's checked mark, not
    // from its selection.
    case 21: return MenuItemState {hasTarget && !hasSelected, QStringLiteral("IDS_POP_MENU_MSG8")};
    case 22: return MenuItemState {hasTarget && hasSelected, QStringLiteral("IDS_POP_MENU_MSG9")};
    case 23: {
        const std::int32_t items = mGetNumOfItem();
        // Enabled while an item is still unchecked: 3 of 5 checked enables it, 5 of 5 does not. An
        // empty list leaves it enabled too.
        return MenuItemState {items == 0 || mGetNumOfCheckedItem() < items, QStringLiteral("IDS_POP_MENU_MSG10")};
    }
    case 24: return MenuItemState {mGetNumOfCheckedItem() > 0, QStringLiteral("IDS_POP_MENU_MSG11")};
    case 32: return MenuItemState {hasTarget, QStringLiteral("IDS_POP_MENU_MSG4")};
    case 33:
        return MenuItemState {clipboardPath && QFileInfo(*clipboardPath).isFile(), QStringLiteral("IDS_POP_MENU_MSG3")};
    case 41: return MenuItemState {hasTarget, QStringLiteral("IDS_POP_MENU_MSG5")};
    case 51: return MenuItemState {true, QStringLiteral("IDS_POP_MENU_MSG7")};
    // With no state to apply, mUpdateGridMenu leaves such an item as it is.
    default: return std::nullopt;
    }
}

void PicGridModel::menuButtonAction(std::int32_t tag)
{
    // The actions that reach the controller and manager wait for the browser's neighbours.
    PicGridNeighbours* around = neighbours();
    switch (tag) {
    case 11:
        if (around)
            around->mAct_Zoom(this);
        break;
    case 21:
    case 22:
        if (m_menuEvent) {
            // Copied first, so that mouseDown works on an event that does not depend on
            // m_menuEvent. The reset afterwards lets one opened menu replay its click once at
            // most.
            const GridMouseEvent event = *m_menuEvent;
            mouseDown(event);
            m_menuEvent.reset();
        }
        break;
    case 23:
        if (around)
            around->mAct_AllSelect(this);
        break;
    case 24:
        if (around)
            around->mAct_AllUnselect(this);
        break;
    case 32: performCopyAction(m_menuTargetPath); break;
    case 33: performPasteAction(); break;
    case 41: performTrashAction(m_menuTargetPath); break;
    case 51:
        if (around)
            around->mAct_FlushCache(this);
        break;
    default: break;
    }
}

void PicGridModel::performCopyAction(const QString& path)
{
    if (!path.isEmpty())
        platform::SetClipboardItemPath(path);
}

void PicGridModel::performPasteAction()
{
    const QString destination = core::gMFPGlobal.pictureDir.pathNSStr;
    const std::optional<QString> source = platform::ClipboardItemPath();
    // The tests run from left to right: the source is read only once it is known to hold a path,
    // and the copy is tried only from a file into an existing folder.
    if (destination.isEmpty() || !QFileInfo(destination).isDir() || !source || !QFileInfo(*source).isFile() ||
        !platform::CopyItemIntoFolder(*source, destination)) {
        beep();
        return;
    }
    if (PicGridNeighbours* around = neighbours())
        around->mAct_FlushCache(this);
}

void PicGridModel::performTrashAction(const QString& path)
{
    if (path.isEmpty() || !platform::MoveItemToTrash(path)) {
        beep();
        return;
    }
    if (PicGridNeighbours* around = neighbours())
        around->mAct_FlushCache(this);
}

void PicGridModel::beep()
{
    m_window.beep();
}

} // namespace pictureview
